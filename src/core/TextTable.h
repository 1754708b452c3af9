// One read-only reference table in memory: field lines, the separator "-..-" and one
// comma-text record per line, with a cursor, typed field access, a filter and a locate.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace koltra {

// Common base of the table errors; also raised for a cursor outside the records and for
// a record with fewer values than the table has fields.
class ETextTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A field name that is not among the table's fields. The message is UTF-8.
class EInvalidFieldName : public ETextTableError {
 public:
  // `upperName` is the upper-cased name as Windows-1252 bytes.
  explicit EInvalidFieldName(std::string_view upperName);
};

// A value that cannot be read as the asked type.
class EInvalidFieldType : public ETextTableError {
 public:
  EInvalidFieldType();
};

class TextTable {
 public:
  TextTable() = default;

  // Takes field names up to the line "-..-" and every later line as a record. False,
  // with the previous contents kept, when the separator is missing or is the first line.
  bool LoadFromStrings(const std::vector<std::string>& lines);
  // The same from the compiled-in table of that name ("T_STLSORT", ...); false, with the
  // previous contents kept, when there is no such table.
  bool LoadResource(std::string_view name);

  void First();
  void Last();
  void Next();
  void Prior();
  // Moves to record `index` (0-based) when it exists.
  bool GotoRecord(int index);
  bool Bof() const { return AtBof; }
  bool Eof() const { return AtEof; }
  bool FindFirst();
  bool FindNext();
  int RecordCount() const { return static_cast<int>(Records.size()); }

  // Field access on the current record; names match case-insensitively.
  std::string FieldAsString(std::string_view fieldName);
  std::int32_t FieldAsInteger(std::string_view fieldName);
  // Reads "1.210", "1,21" and "1 000,5" alike: the last "." or "," is the decimal mark.
  double FieldAsFloat(std::string_view fieldName);
  bool FieldAsBoolean(std::string_view fieldName);
  // The items of a list value separated by "~~"; a trailing "~~" adds no empty item.
  std::vector<std::string> FieldAsList(std::string_view fieldName);

  // Keeps the records whose field equals `value` exactly; always starts from all records.
  bool Filter(std::string_view fieldName, std::string_view value);
  void ClearFilter();
  // Moves to the first record whose fields, upper-cased, equal the values. `fieldNames`
  // is comma text; with one name, `values` is taken whole even when it holds commas.
  bool Locate(std::string_view fieldNames, std::string_view values);

  std::string TableName;
  std::vector<std::string> FieldNames;  // upper-cased, in field order
  std::vector<std::string> Records;     // the records now visible
  std::vector<std::string> Values;      // the values of the record last read
  std::vector<std::string> AllRecords;  // every record as loaded
  int Current = -1;
  bool AtBof = false;
  bool AtEof = false;

 private:
  std::size_t FieldIndex(std::string_view fieldName) const;
  // Splits the current record into Values unless it is the record split last time.
  void ReadCurrentValues();
  // The current record's value of the field, valid until another record is read.
  std::string_view FieldText(std::string_view fieldName);

  std::string valuesSource_;  // the record text Values were split from
  bool valuesValid_ = false;
};

}  // namespace koltra
