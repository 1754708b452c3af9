// The reference table store: loading, cursor, typed fields, filter and locate.
#include "TextTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "CommaText.h"
#include "Encoding.h"
#include "SwedishLetters.h"
#include "TableResources.h"
#include "TextPadding.h"

namespace koltra {
namespace {

// Ends the field-name lines and starts the records; matched after trailing blanks and CR are
// dropped.
constexpr std::string_view kSeparatorLine = "-..-";
constexpr std::string_view kListSeparator = "~~";

// Every byte at or below the blank, so CR, LF and tabs count as blanks too.
bool IsBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

// A line counts as the separator even when a stray CR or blank trails it.
bool IsSeparatorLine(std::string_view line) {
  while (!line.empty() && IsBlankOrControl(line.back())) line.remove_suffix(1);
  return line == kSeparatorLine;
}

// The field name of a field line: the text up to its first blank.
std::string FieldNameOf(std::string_view line) {
  // A line without a blank is taken whole; the name is upper-cased so FieldIndex can compare
  // against it.
  auto blank = std::find_if(line.begin(), line.end(), IsBlankOrControl);
  return UpperSwedish(line.substr(0, static_cast<std::size_t>(blank - line.begin())));
}

// Walks from the right: the first "." or "," met is the decimal mark, earlier ones are
// grouping and go, as do blanks (also the no-break blank of grouped figures).
std::string NormaliseDecimal(std::string_view text) {
  // Built backwards so the first mark met from the right is kept: "1.000,5" yields "5", ".",
  // "000", then "1", which reversed is "1000.5".
  std::string reversed;
  bool decimal_seen = false;
  // Counts down from the last byte; an empty text runs no pass and gives an empty result.
  for (std::size_t i = text.size(); i-- > 0;) {
    char c = text[i];
    if (c == '.' || c == ',') {
      if (!decimal_seen) reversed += '.';
      decimal_seen = true;
    } else if (c != ' ' && c != '\xA0') {
      reversed += c;
    }
  }
  return {reversed.rbegin(), reversed.rend()};
}

// from_chars reads no leading "+"; one is allowed before the digits.
std::string_view WithoutPlus(std::string_view text) {
  // Drops a single leading "+" only when a non-sign follows: "+5" reads as 5, while "+" and "+-5"
  // stay as they are and fail.
  if (text.size() > 1 && text.front() == '+' && text[1] != '+' && text[1] != '-') {
    text.remove_prefix(1);
  }
  return text;
}

// Succeeds only when every byte is consumed and the value is finite, so "1.5x", "inf" and "nan"
// all fail.
bool ParseDouble(std::string_view text, double& value) {
  text = WithoutPlus(text);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The whole text must be one int32; a value outside its range makes from_chars report an error and
// fails.
bool ParseInt(std::string_view text, std::int32_t& value) {
  text = WithoutPlus(text);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The name is converted from Windows-1252 so the message text is UTF-8.
EInvalidFieldName::EInvalidFieldName(std::string_view upperName)
    : ETextTableError(Cp1252ToUtf8(upperName) + " finns inte som fältnamn i tabellen") {}

EInvalidFieldType::EInvalidFieldType() : ETextTableError("Felaktig fälttyp!") {}

bool TextTable::LoadFromStrings(const std::vector<std::string>& lines) {
  try {
    auto separator = std::find_if(lines.begin(), lines.end(), IsSeparatorLine);
    // A separator on the first line would leave a table with no fields, so it is refused like a
    // missing one.
    if (separator == lines.end() || separator == lines.begin()) return false;
    std::vector<std::string> names;
    for (auto line = lines.begin(); line != separator; ++line) names.push_back(FieldNameOf(*line));
    FieldNames = std::move(names);
    Records.assign(separator + 1, lines.end());
    // Makes the next field read split its record anew.
    valuesValid_ = false;
    First();
    // The full record list is kept apart so Filter and ClearFilter can always start again from
    // every record.
    AllRecords = Records;
    return true;
  } catch (...) {
    return false;
  }
}

bool TextTable::LoadResource(std::string_view name) {
  std::vector<std::string> lines;
  return LoadTableResource(name, lines) && LoadFromStrings(lines);
}

// On an empty table both Bof and Eof hold while Current is 0, so a field read then throws.
void TextTable::First() {
  Current = 0;
  AtBof = AtEof = Records.empty();
}

void TextTable::Last() {
  Current = RecordCount() - 1;
  AtBof = AtEof = Records.empty();
}

// On the last record the cursor stays and only Eof is set: with 3 records, Current 2 stays 2.
void TextTable::Next() {
  AtBof = AtEof = false;
  if (Current >= RecordCount() - 1) {
    AtEof = true;
  } else {
    ++Current;
  }
}

// On the first record the cursor stays and only Bof is set.
void TextTable::Prior() {
  AtBof = AtEof = false;
  if (Current > 0) {
    --Current;
  } else {
    AtBof = true;
  }
}

// Bof and Eof are left as they were.
bool TextTable::GotoRecord(int index) {
  if (index < 0 || index >= RecordCount()) return false;
  Current = index;
  return true;
}

bool TextTable::FindFirst() {
  First();
  return !Records.empty();
}

// False once Next found no further record; the cursor then still points at the last one.
bool TextTable::FindNext() {
  Next();
  return !AtEof;
}

// FieldNames are upper-cased at load, so only `fieldName` needs upper-casing, byte by byte; an
// unknown name throws.
std::size_t TextTable::FieldIndex(std::string_view fieldName) const {
  // Compared without an upper-cased copy: every field of every record of a catalogue
  // is asked for by name.
  auto found = std::find_if(
      FieldNames.begin(), FieldNames.end(),
      [fieldName](const std::string& name) { return EqualsUpperSwedish(fieldName, name); });
  if (found == FieldNames.end()) throw EInvalidFieldName(UpperSwedish(fieldName));
  return static_cast<std::size_t>(found - FieldNames.begin());
}

void TextTable::ReadCurrentValues() {
  if (Current < 0 || Current >= RecordCount()) {
    throw ETextTableError("Listindex utanför gränserna (" + std::to_string(Current) + ")");
  }
  const std::string& record = Records[static_cast<std::size_t>(Current)];
  // Keyed on the record text, not on its index, so the cached split stays right after Filter
  // removes records.
  if (valuesValid_ && record == valuesSource_) return;
  SplitCommaText(record, Values);
  valuesSource_ = record;
  valuesValid_ = true;
}

std::string_view TextTable::FieldText(std::string_view fieldName) {
  std::size_t index = FieldIndex(fieldName);
  ReadCurrentValues();
  // A record with fewer comma values than the table has fields throws instead of reading past the
  // end.
  if (index >= Values.size()) {
    throw ETextTableError("Listindex utanför gränserna (" + std::to_string(index) + ")");
  }
  // A view into Values, good only until a different record is split.
  return Values[index];
}

std::string TextTable::FieldAsString(std::string_view fieldName) {
  return std::string(FieldText(fieldName));
}

std::int32_t TextTable::FieldAsInteger(std::string_view fieldName) {
  std::int32_t value = 0;
  // Surrounding blanks are trimmed first; "12.0" or an empty value throws.
  if (!ParseInt(TrimView(FieldText(fieldName)), value)) throw EInvalidFieldType();
  return value;
}

double TextTable::FieldAsFloat(std::string_view fieldName) {
  const std::string_view text = TrimView(FieldText(fieldName));
  // Digits with at most a decimal point are read as they stand; NormaliseDecimal
  // would give them back unchanged.
  const bool plain = std::count(text.begin(), text.end(), '.') <= 1 &&
                     text.find_first_of(", \xA0") == std::string_view::npos;
  // "1.21" is parsed as it stands; "1,21" becomes "1.21" and "1 000,5" becomes "1000.5" before
  // parsing.
  const std::string normalised = plain ? std::string() : NormaliseDecimal(text);
  double value = 0.0;
  if (!ParseDouble(plain ? text : std::string_view(normalised), value)) throw EInvalidFieldType();
  return value;
}

bool TextTable::FieldAsBoolean(std::string_view fieldName) {
  // Only TRUE or FALSE in any case after trimming; "1" or "yes" throws.
  std::string upper = UpperSwedish(TrimView(FieldText(fieldName)));
  if (upper == "TRUE") return true;
  if (upper == "FALSE") return false;
  throw EInvalidFieldType();
}

// "A~~B~~" gives A and B; "~~A" gives an empty item, then A; an empty value gives no items.
std::vector<std::string> TextTable::FieldAsList(std::string_view fieldName) {
  std::string rest = FieldAsString(fieldName);
  std::vector<std::string> items;
  for (std::size_t at = rest.find(kListSeparator); at != std::string::npos;
       at = rest.find(kListSeparator)) {
    items.push_back(rest.substr(0, at));
    rest.erase(0, at + kListSeparator.size());
  }
  if (!rest.empty()) items.push_back(rest);
  return items;
}

// Walks from the last record to the first, so an erase never shifts a record still to be visited;
// the compare is exact, with no trimming or upper-casing, and any error answers false.
bool TextTable::Filter(std::string_view fieldName, std::string_view value) {
  try {
    Records = AllRecords;
    // On an empty list Last sets Bof, so the loop never runs.
    Last();
    while (!AtBof) {
      if (FieldAsString(fieldName) != value) Records.erase(Records.begin() + Current);
      Prior();
    }
    return true;
  } catch (...) {
    return false;
  }
}

// Current keeps its index, which now counts in the full list.
void TextTable::ClearFilter() {
  Records = AllRecords;
}

bool TextTable::Locate(std::string_view fieldNames, std::string_view values) {
  std::vector<std::string> names = SplitCommaText(fieldNames);
  std::vector<std::string> wanted;
  // With several names, `values` is split as comma text after upper-casing, one value per name.
  if (names.size() == 1) {
    wanted.push_back(UpperSwedish(values));
  } else {
    wanted = SplitCommaText(UpperSwedish(values));
  }
  if (names.empty() || names.size() != wanted.size()) return false;
  First();
  while (!AtEof) {
    bool matches = true;
    for (std::size_t i = 0; i < names.size() && matches; ++i) {
      // Both sides are upper-cased, so the match ignores a..z and å ä ö case.
      matches = UpperSwedish(FieldAsString(names[i])) == wanted[i];
    }
    if (matches) return true;
    Next();
  }
  return false;
}

}  // namespace koltra
