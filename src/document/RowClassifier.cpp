// Row classification of a schedule page. Runs over every page after loading, so it
// works on views of the fixed fields and keeps its copy of the page between calls.
#include "RowClassifier.h"

#include <array>
#include <string_view>

#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "shapes/BendingGroups.h"

namespace koltra {
namespace {

constexpr int kFirstDiffRow = 2;
constexpr int kLastDiffRow = kRowsPerPage - 1;

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The trimmed text, upper-cased, equals `upper` (an upper-case ASCII word).
bool TrimmedUpperEquals(std::string_view text, std::string_view upper) {
  text = TrimView(text);
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (UpperAscii(text[i]) != upper[i]) return false;
  }
  return true;
}

// The shape code a row's code stands for: "BV" -> B, "EXV"/"EXL" -> EX, "ALG" -> A.
std::string_view BaseShapeCode(std::string_view code) {
  if (code.size() == 2 && code[1] == 'V') return code.substr(0, 1);
  if (code.size() == 3 && (code[2] == 'V' || code[2] == 'L')) return code.substr(0, 2);
  if (code.size() == 3 && code.substr(1) == "LG") return code.substr(0, 1);
  return code;
}

// The row's code upper-cased in place, without the copy UpperSwedish makes: every row
// of every page passes here twice in a recompute.
void UpperCaseCode(decltype(ScheduleRow::Type)& code) {
  std::array<char, decltype(ScheduleRow::Type)::kCapacity> upper{};
  const std::string_view text = code.view();
  for (std::size_t i = 0; i < text.size(); ++i) upper[i] = UpperSwedishByte(text[i]);
  code.assign(std::string_view(upper.data(), text.size()));
}

// Whether the field holds anything but blanks: TrimView(text) would not be empty.
bool HoldsText(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) > ' ') return true;
  }
  return false;
}

bool IsLengthInMetres(std::string_view length) {
  return length.find_first_of("mM") != std::string_view::npos;
}

}  // namespace

void RowClassifier::ClassifyPage(SchedulePage& page) {
  ClassifyRows(page, (std::uint32_t{1} << kRowsPerPage) - 1);
}

void RowClassifier::ClassifyRows(SchedulePage& page, std::uint32_t rows) {
  page_ = &page;
  // Classification never writes a "DIFF" mark, so the page's marks are read once.
  diffMarked_ = 0;
  for (int rowNo = kFirstDiffRow; rowNo <= kLastDiffRow; ++rowNo) {
    if (TrimmedUpperEquals(page.Row(rowNo).NoStpGrp, "DIFF"))
      diffMarked_ |= std::uint32_t{1} << rowNo;
  }
  bool elementPage = false;
  for (int rowNo = 1; rowNo <= kRowsPerPage; ++rowNo) {
    ScheduleRow& row = page_->Row(rowNo);
    if ((rows >> (rowNo - 1) & 1) != 0) {
      UpperCaseCode(row.Type);
      ComputeFilled(row);
      row.RowKind = elementPage ? ClassifyElementRow(rowNo) : ClassifyRow(rowNo);
    }
    if (rowNo == 1) elementPage = IsElementRow(row.RowKind);
  }
  page_ = nullptr;
}

namespace {

// Most fields are empty or begin with their text; only the others are scanned.
template <std::size_t N>
bool IsFilled(const FixedText<N>& field) {
  return !field.empty() &&
         (static_cast<unsigned char>(field.view().front()) > ' ' || HoldsText(field.view()));
}

// Bit `no` set when the field is filled.
template <std::size_t N>
std::uint32_t FieldBit(const FixedText<N>& field, int no) {
  return std::uint32_t{IsFilled(field)} << no;
}

}  // namespace

void RowClassifier::ComputeFilled(const ScheduleRow& row) {
  // Field by field rather than through RowFieldViews: every row of every page passes
  // here, and the array of views costs as much as the tests.
  filled_ = FieldBit(row.Type, kFieldType) | FieldBit(row.Litt, kFieldLitt) |
            FieldBit(row.StlSort, kFieldStlSort) | FieldBit(row.NoGrps, kFieldNoGrps) |
            FieldBit(row.NoStpGrp, kFieldNoStpGrp) | FieldBit(row.Total, kFieldTotal) |
            FieldBit(row.Dim, kFieldDim) | FieldBit(row.Length, kFieldLength) |
            FieldBit(row.End1, kFieldEnd1) | FieldBit(row.A, kFieldA) | FieldBit(row.B, kFieldB) |
            FieldBit(row.C, kFieldC) | FieldBit(row.D, kFieldD) | FieldBit(row.E, kFieldE) |
            FieldBit(row.F, kFieldF) | FieldBit(row.G, kFieldG) | FieldBit(row.End2, kFieldEnd2) |
            FieldBit(row.X, kFieldX) | FieldBit(row.Y, kFieldY) | FieldBit(row.V, kFieldV) |
            FieldBit(row.S, kFieldS) | FieldBit(row.T, kFieldT) | FieldBit(row.U, kFieldU) |
            FieldBit(row.R, kFieldR) | FieldBit(row.Remarks, kFieldRemarks) |
            FieldBit(row.Revision, kFieldRevision);
}

bool RowClassifier::AnyFilled(int firstField, int lastField) const {
  const std::uint32_t fields =
      ((std::uint32_t{2} << lastField) - 1) & ~((std::uint32_t{1} << firstField) - 1);
  return (filled_ & fields) != 0;
}

bool RowClassifier::IsDiffMarked(int rowNo) const {
  return rowNo >= 0 && (diffMarked_ >> rowNo & 1) != 0;
}

std::int32_t RowClassifier::ClassifyElementRow(int rowNo) const {
  if (!AnyFilled(1, kRowFieldCount)) return kKindEmpty;
  if (rowNo == 2) return kKindElementRow2;
  if (rowNo == 3) return kKindElementRow3;
  if (AnyFilled(kFieldType, kFieldEnd1)) return kKindElementInfo;
  return kKindFreeText;
}

std::int32_t RowClassifier::ClassifyRow(int rowNo) {
  ScheduleRow& row = page_->Row(rowNo);
  if (IsElementRow(row.RowKind)) return row.RowKind;
  if (!AnyFilled(1, kRowFieldCount)) return kKindEmpty;
  if (!AnyFilled(1, kFieldR)) return kKindRemark;  // only Konstr del and/or Rev

  if (IsLengthGoodsRow(row)) {
    if (!Filled(kFieldType)) row.Type = "FL";
    if (!Filled(kFieldLitt)) row.Litt = "-";
    if (!Filled(kFieldTotal)) row.Total = "1";
    ComputeFilled(row);
    return kKindLengthGoods;
  }

  bool identified =
      Filled(kFieldType) && Filled(kFieldLitt) && Filled(kFieldStlSort) && Filled(kFieldDim);
  if (identified && IsDiffMarked(rowNo + 1)) return kKindDiffFirst;
  if (IsDiffMarked(rowNo))
    return TrimmedUpperEquals(row.Total, "/GR") ? kKindDiffPerGroup : kKindDiffPerPiece;
  if (IsDiffMarked(rowNo - 1)) return kKindDiffLast;

  if (TrimView(row.Type) == "AV") return kKindStraightBar;
  if (IsStraightBarRow(row)) {
    // A straight bar given by its a alone has that as its cut length.
    if (!Filled(kFieldLength)) {
      row.Length = row.A.view();
      row.A.clear();
      ComputeFilled(row);
    }
    return kKindStraightBar;
  }

  if (IsBentBarRow(row, rowNo)) return kKindBentBar;
  if (IsProductRow(row)) return kKindStdProduct;
  if (AnyFilled(kFieldType, kFieldEnd1)) return KindByTypeOrPrevious(row);
  return kKindFreeText;
}

bool RowClassifier::IsLengthGoodsRow(const ScheduleRow& row) const {
  return !AnyFilled(kFieldEnd1, kFieldR) && IsLengthInMetres(row.Length);
}

// A bar without ends or bends: no code or "A", nothing from b on, grade, diameter
// and a length (in Längd or in a).
bool RowClassifier::IsStraightBarRow(const ScheduleRow& row) const {
  std::string_view type = TrimView(row.Type);
  if (Filled(kFieldEnd1) || Filled(kFieldEnd2)) return false;
  if (!type.empty() && type != "A") return false;
  if (AnyFilled(kFieldB, kFieldR)) return false;
  return Filled(kFieldStlSort) && Filled(kFieldDim) && (Filled(kFieldLength) || Filled(kFieldA));
}

bool RowClassifier::IsBentBarRow(const ScheduleRow& row, int rowNo) const {
  std::string_view type = TrimView(row.Type);
  if (ShapeIndexOfName(BaseShapeCode(type)) == 0) return false;
  if (IsDiffMarked(rowNo - 1) || IsDiffMarked(rowNo + 1)) return false;
  return (Filled(kFieldStlSort) && Filled(kFieldDim) && Filled(kFieldA)) || type == "FL";
}

bool RowClassifier::IsProductRow(const ScheduleRow& row) const {
  if (row.RowKind == kKindStdProduct) return true;
  return Filled(kFieldTotal) && Filled(kFieldA) && Filled(kFieldB) && Filled(kFieldC) &&
         !Filled(kFieldType) && !Filled(kFieldLitt);
}

// Girders and rings keep a kind once given; otherwise their code decides, and any
// other row with data in its first nine fields is a bent bar.
std::int32_t RowClassifier::KindByTypeOrPrevious(const ScheduleRow& row) {
  std::string_view type = row.Type;
  if (row.RowKind == kKindLatticeGirder || type == "SB" || type == "SBE") return kKindLatticeGirder;
  if (row.RowKind == kKindRingRIA || type == "RIA") return kKindRingRIA;
  if (row.RowKind == kKindRingRIM || type == "RIM") return kKindRingRIM;
  return kKindBentBar;
}

}  // namespace koltra
