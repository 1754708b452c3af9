// Reading a schedule page back from its own elements, and the quick test of the
// pages for which that is not needed.
#include "XmlReadBack.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Concat.h"
#include "core/Encoding.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/RowClassifier.h"
#include "document/XmlNodes.h"
#include "document/XmlReader.h"
#include "document/XmlTextWriter.h"
#include "document/XmlWriter.h"

namespace koltra::xml {
namespace {

// The quick test below answers for what the writer and the reader do today; what it
// does not know for sure it leaves to reading back.

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A count as the reader makes one: digits without a leading zero, above 0.
bool IsPlainCount(std::string_view text) {
  return IsDigits(text) && text.front() != '0' && text.size() <= 9;
}

// The number a plain count stands for.
std::int64_t CountOf(std::string_view plainCount) {
  std::int64_t count = 0;
  for (char c : plainCount) count = count * 10 + (c - '0');
  return count;
}

// Kinds the writer puts in a B2aBar and the classifier gives again from the fields
// alone, whatever kind the row had before.
bool IsPlainKind(std::int32_t kind) {
  return kind == kKindEmpty || kind == kKindLengthGoods || kind == kKindStraightBar ||
         kind == kKindBentBar || kind == kKindRemark;
}

// Measures are written only as whole numbers; end codes are read trimmed.
bool GeometryComesBack(const ScheduleRow& row) {
  const auto fields = RowFieldViews(row);
  for (int no = kFieldA; no <= kFieldR; ++no) {
    std::string_view text = fields[static_cast<std::size_t>(no - 1)];
    if (no == kFieldEnd2) {
      if (text != TrimView(text)) return false;
    } else if (!text.empty() && !IsDigits(text)) {
      return false;
    }
  }
  return row.End1.view() == TrimView(row.End1);
}

// The length loses its first "m" and gets a small one back when the bar is
// measured in metres, which an FL bar always is.
bool LengthComesBack(const ScheduleRow& row) {
  std::string_view length = row.Length.view();
  std::size_t metre = length.find_first_of("Mm");
  if (metre == std::string_view::npos) return !IsLengthGoodsCode(row.Type);
  return metre + 1 == length.size() && length[metre] == 'm';
}

// The total is read as groups times pieces; a single group's counts are emptied,
// which is the format's rule and not a loss.
bool CountsComeBack(const ScheduleRow& row) {
  std::string_view groups = row.NoGrps.view();
  std::string_view pieces = row.NoStpGrp.view();
  std::string_view total = row.Total.view();
  if (groups.empty() && pieces.empty() && total.empty()) return true;
  if (!IsPlainCount(total)) return false;
  if (groups.empty() && pieces.empty()) return true;
  if (!IsPlainCount(groups) || !IsPlainCount(pieces)) return false;
  // Plain counts have one text per number: the numbers are compared.
  return CountOf(groups) * CountOf(pieces) == CountOf(total);
}

// The writer leaves out the control characters XML cannot hold. Counts and measures
// that come back are digits already; the texts are looked at.
bool TextsComeBack(const ScheduleRow& row) {
  for (std::string_view text :
       {row.Type.view(), row.Litt.view(), row.StlSort.view(), row.Dim.view(), row.Length.view(),
        row.End1.view(), row.End2.view(), row.Remarks.view(), row.Revision.view()}) {
    if (!XmlCanHold(text)) return false;
  }
  return true;
}

bool RowComesBack(const ScheduleRow& row) {
  return IsPlainKind(row.RowKind) && row.LoadWidth >= 0 && row.LoadLength >= 0 &&
         GeometryComesBack(row) && LengthComesBack(row) && CountsComeBack(row) &&
         TextsComeBack(row);
}

// The head lines the format has no element for are empty, dates are written only
// when not blank, the revision trimmed and control characters left out.
bool HeadComesBack(const SchedulePage& page) {
  for (std::string_view text : {page.HeadText1.view(), page.HeadText2.view(), page.HeadText3.view(),
                                page.HeadText4.view(), page.HeadSpare.view()}) {
    if (!text.empty()) return false;
  }
  for (std::string_view date : {page.Date.view(), page.DateRev.view()}) {
    if (!date.empty() && TrimView(date).empty()) return false;
  }
  for (int index = 0; index < kHeadFieldCount; ++index) {
    if (!XmlCanHold(HeadFieldText(page, index))) return false;
  }
  return page.PageRevision.view() == TrimView(page.PageRevision);
}

// --- the page as a reader gets it from the elements the writer makes of it ---
// Each step follows XmlWriter.cpp for what is written and XmlReader.cpp for how it
// is read; the tests hold it to a real writing and reading of generated pages.

// A Windows-1252 text as an element or attribute gives it back: without the control
// characters the writer leaves out, through UTF-8 and back. Most texts come back as
// they are and are not copied.
// ASCII that XML holds as it stands: no control characters but tab and line breaks.
bool IsPlainAscii(std::string_view text) {
  constexpr std::uint32_t kHeldControls = (1u << '\t') | (1u << '\n') | (1u << '\r');
  bool plain = true;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    plain &= byte < 0x80 && (byte >= 0x20 || ((kHeldControls >> byte) & 1u) != 0);
  }
  return plain;
}

class Kept {
 public:
  explicit Kept(std::string_view cp1252) : text_(cp1252), utf8_(cp1252) {
    if (IsPlainAscii(cp1252)) return;
    std::string held(cp1252);
    std::erase_if(held, [](char c) { return !XmlCanHold(std::string_view(&c, 1)); });
    utf8Copy_ = Cp1252ToUtf8(held);
    copy_ = Utf8ToCp1252(utf8Copy_);
    text_ = copy_;
    utf8_ = utf8Copy_;
  }
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;

  // As the reader stores it in a field.
  std::string_view view() const { return text_; }
  // As the parser hands it to the reader.
  std::string_view utf8() const { return utf8_; }

 private:
  std::string_view text_;
  std::string_view utf8_;
  std::string copy_;
  std::string utf8Copy_;
};

bool IsSumNoteText(std::string_view text) {
  return text.size() == 3 && text[1] == '+';
}

double WeightReadBack(double weight) {
  // A positive number is written as the shortest text that reads back to it.
  if (std::isfinite(weight) && weight > 0) return weight;
  return ReadReal(FormatReal(weight), 0.0);
}

// Fields of the geometry written as whole numbers only, in the reader's order.
constexpr std::array<int, 14> kWholeNumberFields = {kFieldA, kFieldB, kFieldC, kFieldD, kFieldE,
                                                    kFieldF, kFieldG, kFieldX, kFieldY, kFieldV,
                                                    kFieldS, kFieldT, kFieldU, kFieldR};
constexpr std::array<int, 12> kSumNoteSources = {kFieldB, kFieldC, kFieldD, kFieldE,
                                                 kFieldF, kFieldG, kFieldX, kFieldY,
                                                 kFieldV, kFieldS, kFieldT, kFieldU};
constexpr std::size_t kMaxSumNotes = 2;

void ReadBackGeometry(const ScheduleRow& bar, ScheduleRow& read) {
  read.End1 = TrimView(Kept(bar.End1.view()).view());
  read.End2 = TrimView(Kept(bar.End2.view()).view());
  // A field that is not written comes back empty; most are empty already.
  const auto texts = RowFieldViews(bar);
  const auto readTexts = RowFieldViews(read);
  auto text = [&texts](int field) { return TrimView(texts[static_cast<std::size_t>(field - 1)]); };
  for (int field : kWholeNumberFields) {
    const std::string_view written = IsDigits(text(field)) ? text(field) : std::string_view();
    if (!written.empty() || !readTexts[static_cast<std::size_t>(field - 1)].empty())
      SetRowField(read, field, written);
  }
  read.LoadWidth = bar.LoadWidth > 0 ? bar.LoadWidth : 0;
  read.LoadLength = bar.LoadLength > 0 ? bar.LoadLength : 0;
  std::vector<std::string> notes;
  for (int field : kSumNoteSources) {
    const std::string_view note = text(field);
    if (notes.size() < kMaxSumNotes && IsSumNoteText(note)) notes.emplace_back(Kept(note).view());
  }
  if (!notes.empty()) PutSumNotes(read, notes);
  // Threaded ends: the mounts fill their parts when those came back empty.
  const bool threaded = IsThreadedCode(bar.Type);
  if (read.F.empty()) read.F = threaded ? Kept(bar.F.view()).view() : std::string_view();
  if (read.G.empty()) read.G = threaded ? Kept(bar.G.view()).view() : std::string_view();
}

void ReadBackBar(const ScheduleRow& bar, ScheduleRow& read) {
  read.Type = Kept(bar.Type.view()).view();
  read.Litt = Kept(bar.Litt.view()).view();
  read.StlSort = Kept(bar.StlSort.view()).view();
  read.Dim = Kept(bar.Dim.view()).view();
  std::string length = bar.Length.str();
  const std::size_t metre = length.find_first_of("Mm");
  if (metre != std::string::npos) length.erase(metre, 1);
  const bool inMetres = metre != std::string::npos || IsLengthGoodsCode(bar.Type);
  const Kept written(length);
  if (inMetres) {
    read.Length = Concat({written.view(), "m"});
  } else {
    read.Length = written.view();
  }
  read.Weight = WeightReadBack(bar.Weight);
  ReadBackGeometry(bar, read);
}

void ReadBackStdProduct(const ScheduleRow& row, ScheduleRow& read) {
  const std::string name = JoinFreeText(row, FreeTextRowMask(), false);
  read.Type = Kept(row.Type.view()).view();
  read.Litt = Kept(row.Litt.view()).view();
  read.StlSort = Kept(row.StlSort.view()).view();
  for (int field : {kFieldDim, kFieldLength}) {
    std::string_view text = TrimView(RowFieldText(row, field));
    const bool written = !text.empty() && text != "0";
    SetRowField(read, field, written ? Kept(text).view() : std::string_view());
  }
  read.Weight = WeightReadBack(row.Weight);
  SplitFreeText(read, Kept(name).view(), FreeTextRowMask());
  read.RowKind = kKindStdProduct;
}

void MarkRead(ScheduleRow& row) {
  row.Calculated = false;
  row.RowKind = kKindEmpty;
}

// The counts of `row` as its NoGrps and NoStpGrp elements give them back.
void ReadBackCounts(const ScheduleRow& row, ScheduleRow& into) {
  std::string_view groups;
  std::string_view pieces;
  std::string_view total = TrimView(row.Total);
  if (!total.empty()) {
    groups = TrimView(row.NoGrps);
    pieces = TrimView(row.NoStpGrp);
    if (groups.empty() || ReadInt(groups, 1) == 1) {
      groups = "1";
      pieces = total;
    }
  }
  ReadCounts(Kept(groups).utf8(), Kept(pieces).utf8(), into);
}

// The counts of a row whose counts come back (CountsComeBack), as ReadBackCounts
// gives them: one group (written as "1" when not given) is no group.
void ReadBackPlainCounts(ScheduleRow& row) {
  const std::string_view groups = row.NoGrps.view();
  if (row.Total.empty() || !(groups.empty() || groups == "1")) return;
  row.NoGrps.clear();
  row.NoStpGrp.clear();
}

// Reads back row `index` of `page` into `read`; returns how many rows its element
// stood for (3 for a difference group).
int ReadBackRow(const SchedulePage& page, int index, SchedulePage& read) {
  const ScheduleRow& row = page.Row(index);
  ScheduleRow& into = read.Row(index);
  MarkRead(into);
  ReadBackCounts(row, into);
  into.Remarks = Kept(row.Remarks.view()).view();
  into.Revision = Kept(row.Revision.view()).view();

  if (IsFreeText(row.RowKind) || (index == 1 && IsElementRow(row.RowKind))) {
    ReadInfoText(Kept(JoinFreeText(row, FreeTextRowMask(), false)).view(), into);
    return 1;
  }
  if (IsStdProduct(row.RowKind)) {
    ReadBackStdProduct(row, into);
    return 1;
  }
  if (IsDiffFirst(row.RowKind) && index <= kRowsPerPage - 2) {
    ReadBackBar(row, into);
    const ScheduleRow& diff = page.Row(index + 1);
    ScheduleRow last = page.Row(index + 2);
    last.StlSort = row.StlSort;
    last.Dim = row.Dim;
    MarkRead(read.Row(index + 1));
    MarkRead(read.Row(index + 2));
    ReadBackBar(last, read.Row(index + 2));
    const std::string mode = UpperSwedish(diff.NoStpGrp.str() + diff.Total.str());
    read.Row(index + 1).NoStpGrp = "DIFF";
    read.Row(index + 1).Total = mode.find("GR") != std::string::npos ? "/GR" : "/ST";
    return 3;
  }
  ReadBackBar(row, into);
  return 1;
}

// Head fields by their HeadFieldName index, as B2aPageHead holds them.
constexpr std::array<int, 9> kHeadTexts = {4, 5, 6, 7, 15, 13, 14, 16, 10};
constexpr std::array<int, 2> kHeadDates = {8, 9};
constexpr int kHeadColour1 = 11;
constexpr int kHeadColour2 = 12;
constexpr int kHeadFortNo = 17;
constexpr int kHeadRevision = 19;

void ReadBackHead(const SchedulePage& page, SchedulePage& read) {
  for (int index : kHeadTexts) SetHeadField(read, index, Kept(HeadFieldText(page, index)).view());
  for (int index : kHeadDates) {
    std::string_view text = HeadFieldText(page, index);
    if (!TrimView(text).empty()) SetHeadField(read, index, Kept(text).view());
  }
  SetHeadField(read, kHeadColour1, Kept(HeadFieldText(page, kHeadColour1)).view());
  std::string_view colour2 = HeadFieldText(page, kHeadColour2);
  if (!colour2.empty()) SetHeadField(read, kHeadColour2, Kept(colour2).view());
  SetHeadField(read, kHeadFortNo, HeadFieldText(page, kHeadFortNo));
  SetHeadField(read, kHeadRevision, Kept(TrimView(page.PageRevision)).view());
  read.ConcreteFctk10 = page.ConcreteFctk10;
  read.ConcreteCoverFactor10 = page.ConcreteCoverFactor10;
}

}  // namespace

SchedulePage ReadBackFromElements(const SchedulePage& page, RowClassifier& classifier) {
  SchedulePage read = ClearedPage();
  ReadBackHead(page, read);
  for (int index = 1; index <= kRowsPerPage;) {
    if (page.Row(index).RowKind == kKindEmpty) {
      ++index;
      continue;
    }
    if (RowComesBack(page.Row(index))) {
      // Its elements give every field back as it is, but for the counts of one group.
      ScheduleRow& into = read.Row(index);
      into = page.Row(index);
      MarkRead(into);
      ReadBackPlainCounts(into);
      ++index;
      continue;
    }
    index += ReadBackRow(page, index, read);
  }
  classifier.ClassifyPage(read);
  return read;
}

bool ElementsCarryEverything(const SchedulePage& page) {
  if (!HeadComesBack(page)) return false;
  for (const ScheduleRow& row : page.RowArray) {
    if (!RowComesBack(row)) return false;
  }
  return true;
}

}  // namespace koltra::xml
