// Reading schedule pages, mesh pages and user shapes from the elements of the XML
// exchange file.
#include "XmlReader.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BracketFields.h"
#include "core/Concat.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/XmlChildElements.h"
#include "document/XmlExactFields.h"
#include "document/XmlNodes.h"
#include "mesh/MeshRecord.h"

namespace koltra::xml {
namespace {

// Used by ReadSchedulePage only when the head has no ConcreteFctk10 element.
constexpr std::int32_t kDefaultFctk10 = 17;
// Used only when the head has no ConcreteCoverFactor10 element.
constexpr std::int32_t kDefaultCoverFactor10 = 15;
// Stored in RadiusControl whenever the geometry has no RadiusControl element.
constexpr const char* kUndefinedRadius = "Odefinierad";
// Put ahead of the sum notes by PutSumNotes, but only when there are more empty targets than
// notes.
constexpr std::string_view kSumNoteWord = "BPP";
// ReadInfoText compares this with the bracket code after trimming and upper-casing it, so " matta"
// also matches.
constexpr std::string_view kCarpetCode = "MATTA";
// Longer page labels are cut to this many characters by ReadPageLabel.
constexpr std::size_t kLabelCapacity = 15;

// The head's elements: the texts (by their HeadFieldName index), the colours and the
// concrete values of a schedule page.
constexpr std::array<int, 11> kHeadTexts = {4, 5, 6, 7, 15, 13, 14, 16, 10, 8, 9};
// ExactHead, last, is an earlier version's element of exact values.
constexpr ElementNames<15> kHeadNames{std::array<std::string_view, 15>{
    "ObjectRow1", "ObjectRow2", "ObjectRow3", "ObjectRow4", "Drawing", "DesignedBy", "CheckedBy",
    "TypePage", "ProjectNo", "Date", "DateRev", "B2aColour", "ConcreteFctk10",
    "ConcreteCoverFactor10", "ExactHead"}};
// These four are positions in kHeadNames. Position 11 is the first B2aColour, right after the
// eleven texts that kHeadTexts maps.
constexpr std::size_t kHeadColour = 11;
constexpr std::size_t kHeadFctk10 = 12;
constexpr std::size_t kHeadCoverFactor10 = 13;
constexpr std::size_t kHeadExact = 14;
// These are HeadFieldName indexes, not positions in kHeadNames, so the value 11 here and in
// kHeadColour means different things.
constexpr int kHeadColour1 = 11;
constexpr int kHeadColour2 = 12;

// The bar's elements, then those of its geometry (the first sixteen read as trimmed
// texts into the fields of kGeometryFields).
enum BarChild : std::size_t {
  // Each enumerator is the position of its name in kBarNames, so the enum and the names must keep
  // the same order.
  kBarType,
  kBarLitt,
  kBarStlSort,
  kBarDim,
  kBarLength,
  kBarWeight,
  kBarGeometry
};
constexpr ElementNames<7> kBarNames{std::array<std::string_view, 7>{
    "Type", "Litt", "B2aStlSorts", "Dim", "Length", "Weight", "B2aGeometry"}};
// Entry i is the field for kGeometryNames[i]; the two lists must stay in step for i from 0 to 15.
constexpr std::array<int, 16> kGeometryFields = {
    kFieldEnd1, kFieldA, kFieldB, kFieldC, kFieldD, kFieldE, kFieldF, kFieldG,
    kFieldEnd2, kFieldX, kFieldY, kFieldV, kFieldS, kFieldT, kFieldU, kFieldR};
enum GeometryChild : std::size_t {
  // Starts at 16 because positions 0 to 15 of kGeometryNames are the texts that kGeometryFields
  // maps.
  kGeoLoadWidth = 16,
  kGeoLoadLength,
  kGeoSumNote,
  kGeoRadiusControl,
  kGeoMount1,
  kGeoMount2
};
constexpr ElementNames<22> kGeometryNames{std::array<std::string_view, 22>{
    "End1",    "A",      "B", "C", "D", "E", "F",         "G",          "End2",   "X",
    "Y",       "V",      "S", "T", "U", "R", "LoadWidth", "LoadLength", "B2aBpp", "RadiusControl",
    "E1Mount", "E2Mount"}};
// The row's elements: counts, remarks, then its content, in the order it is looked for,
// and the first of the values the content could not carry.
enum RowChild : std::size_t {
  // Positions in kRowNames, in the same order. ReadPageRow tests kRowBar to kRowInfo in this order
  // and reads only the first one present.
  kRowGroups,
  kRowPieces,
  kRowRemarks,
  kRowRevision,
  kRowBar,
  kRowDiffBar,
  kRowProduct,
  kRowInfo,
  kRowExact
};
constexpr ElementNames<9> kRowNames{
    std::array<std::string_view, 9>{"NoGrps", "NoStpGrp", "Remarks", "Revision", "B2aBar",
                                    "B2aDiffBar", "StdProd", "InfoText", "ExactRow"}};

// Where a sum note and its word "BPP" land: the first empty of these.
constexpr std::array<int, 11> kSumNoteTargets = {kFieldC, kFieldD, kFieldE, kFieldF,
                                                 kFieldG, kFieldX, kFieldY, kFieldV,
                                                 kFieldS, kFieldT, kFieldU};

// A file's weight may be any number; a single-precision field takes what fits.
float ToFloat(double value) {
  // A value beyond float range, such as 1e40, or a NaN becomes 0.0f instead of an infinity or a
  // NaN.
  return std::isfinite(value) && std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
}

template <std::size_t N>
std::int32_t IntOf(const ChildElements<N>& found, std::size_t i, std::int32_t missing) {
  // A missing element yields `missing`; an element that is present is parsed with ReadInt, whose
  // fallback here is 0 and not `missing`.
  return found.Has(i) ? ReadInt(found.Text(i), 0) : missing;
}

// Stores an element's UTF-8 text into a head field by its HeadFieldName index.
template <typename Head>
void StoreHeadField(Head& head, int index, std::string_view utf8) {
  AsField(utf8, [&](std::string_view text) { SetHeadField(head, index, text); });
}

// Reads the head texts and colours; returns the head's elements for the caller's values.
template <typename Head>
ChildElements<kHeadNames.size()> ReadPageHead(pugi::xml_node element, Head& head) {
  // Positions 0 to 10 pair with kHeadTexts. For example, "ObjectRow1" fills head field 4 and
  // "Date" fills head field 8.
  auto found = FirstChildren(element, kHeadNames);
  for (std::size_t i = 0; i < kHeadTexts.size(); ++i)
    StoreHeadField(head, kHeadTexts[i], found.Text(i));
  if (!found.Has(kHeadColour)) return found;
  // The first B2aColour element is colour 1. Colour 2 is the B2aColour right after it, or the one
  // after that when a single other element sits between them.
  pugi::xml_node colour1 = found[kHeadColour];
  StoreHeadField(head, kHeadColour1, TextOf(colour1));
  pugi::xml_node next = NextElement(colour1);
  if (!IsNamed(next, "B2aColour")) next = NextElement(next);
  if (IsNamed(next, "B2aColour")) StoreHeadField(head, kHeadColour2, TextOf(next));
  // The lookup is returned so that the caller reads the concrete values and ExactHead from the
  // same children.
  return found;
}

// --- rows ---

void PutInFirstEmpty(ScheduleRow& row, std::string_view text) {
  // The targets are tried in order and only the first one whose trimmed text is empty takes the
  // text. When all eleven are filled, the text is dropped.
  for (int field : kSumNoteTargets) {
    if (TrimView(RowFieldText(row, field)).empty()) {
      SetRowField(row, field, text);
      return;
    }
  }
}

// Counts the targets whose trimmed text is empty, as PutInFirstEmpty would see them.
int EmptySumNoteTargets(const ScheduleRow& row) {
  int count = 0;
  for (int field : kSumNoteTargets) count += TrimView(RowFieldText(row, field)).empty() ? 1 : 0;
  return count;
}

}  // namespace

// Worked case: with 3 empty targets and 2 notes, "BPP", the first note and the second note fill
// them in order. With 2 empty targets and 2 notes, "BPP" is left out.
void PutSumNotes(ScheduleRow& row, const std::vector<std::string>& notes) {
  // The word goes in first, so the notes take the empty targets after it.
  if (EmptySumNoteTargets(row) > static_cast<int>(notes.size())) PutInFirstEmpty(row, kSumNoteWord);
  for (const std::string& note : notes) PutInFirstEmpty(row, note);
}

namespace {

void ReadGeometry(pugi::xml_node geometry, ScheduleRow& row) {
  // The loop walks the element texts in kGeometryFields order. Storing a text here also makes that
  // target count as filled for the sum notes placed below.
  auto found = FirstChildren(geometry, kGeometryNames);
  // Most of these elements are absent, and their fields empty already: storing an
  // empty text there would change nothing.
  const auto fields = RowFieldViews(row);
  for (std::size_t i = 0; i < kGeometryFields.size(); ++i) {
    const std::string_view text = found.Text(i);
    // Skipped only when both the element text and the field are empty. A filled field with no
    // element is overwritten with the empty text.
    if (text.empty() && fields[static_cast<std::size_t>(kGeometryFields[i] - 1)].empty()) continue;
    AsField(text,
            [&](std::string_view field) { SetRowField(row, kGeometryFields[i], TrimView(field)); });
  }
  // A missing LoadWidth or LoadLength element gives 0.
  row.LoadWidth = IntOf(found, kGeoLoadWidth, 0);
  row.LoadLength = IntOf(found, kGeoLoadLength, 0);
  if (found.Has(kGeoSumNote)) {
    pugi::xml_node note = found[kGeoSumNote];
    // At most two notes are read: the first B2aBpp and the next B2aBpp after it.
    std::vector<std::string> notes = {FieldText(note)};
    if (pugi::xml_node second = NextNamed(note, "B2aBpp")) notes.push_back(FieldText(second));
    PutSumNotes(row, notes);
  }
  if (found.Has(kGeoRadiusControl)) {
    StoreField(row.RadiusControl, found.Text(kGeoRadiusControl));
  } else {
    row.RadiusControl = kUndefinedRadius;
  }
  // A mount fills its part only when the part is empty.
  if (row.F.empty()) StoreField(row.F, found.Text(kGeoMount1));
  if (row.G.empty()) StoreField(row.G, found.Text(kGeoMount2));
}

void ReadBar(pugi::xml_node bar, ScheduleRow& row) {
  auto found = FirstChildren(bar, kBarNames);
  StoreField(row.Type, found.Text(kBarType));
  StoreField(row.Litt, found.Text(kBarLitt));
  StoreField(row.StlSort, found.Text(kBarStlSort));
  StoreField(row.Dim, found.Text(kBarDim));
  // Metres are decided only by the MeterValue attribute of Length. A length text "12" with that
  // attribute true becomes "12m".
  const bool inMetres =
      found.Has(kBarLength) && IsTrueText(found[kBarLength].attribute("MeterValue").value());
  AsField(found.Text(kBarLength), [&](std::string_view text) {
    if (inMetres) {
      row.Length = Concat({text, "m"});
    } else {
      row.Length = text;
    }
  });
  // A missing or unreadable Weight element gives 0.0, the fallback passed to ReadReal.
  row.Weight = ReadReal(found.Text(kBarWeight), 0.0);
  // The geometry is read after Type, because nothing in ReadGeometry depends on the earlier fields
  // being empty.
  ReadGeometry(found[kBarGeometry], row);
}

}  // namespace

void ReadCounts(std::string_view groupsText, std::string_view piecesText, ScheduleRow& row) {
  // A missing NoGrps counts as one group and a missing NoStpGrp as zero pieces.
  std::int64_t groups = 1;
  std::int64_t pieces = 0;
  AsField(groupsText, [&](std::string_view text) {
    row.NoGrps = text;
    groups = ReadInt(text, 1);
  });
  AsField(piecesText, [&](std::string_view text) {
    row.NoStpGrp = text;
    pieces = ReadInt(text, 0);
  });
  // Total is set only for a positive product, such as NoGrps "3" and NoStpGrp "4" giving "12".
  // Otherwise Total keeps whatever the row held.
  if (groups * pieces > 0) {
    // 24 characters hold any std::int64_t in decimal, including the sign.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, groups * pieces);
    row.Total = std::string_view(digits, static_cast<std::size_t>(end - digits));
  }
  // One group is no group, whatever the pieces say: the writer leaves such counts
  // out, so keeping them would change the row between two saves.
  if (groups == 1) {
    row.NoGrps.clear();
    row.NoStpGrp.clear();
  }
}

namespace {

// Leaves the row's kind empty so that it can be classified again after reading.
void MarkAsRead(ScheduleRow& row) {
  row.Calculated = false;
  row.RowKind = kKindEmpty;
}

// A difference group written in the row of its first bar.
void ReadDiffBar(pugi::xml_node group, SchedulePage& page, int first) {
  // The group needs rows first+1 and first+2 on the page, so a group in either of the last two
  // rows is not read.
  if (first < 1 || first > kRowsPerPage - 2) return;
  pugi::xml_node firstBar = FirstChild(group, "FirstBar");
  pugi::xml_node lastBar = FirstChild(group, "LastBar");
  // Without both bars nothing is read, and the two following rows keep their contents.
  if (!firstBar || !lastBar) return;
  ReadBar(firstBar, page.Row(first));
  ScheduleRow& diff = page.Row(first + 1);
  ScheduleRow& last = page.Row(first + 2);
  // The middle and last rows have no element of their own, so they are reset here. ReadPageRow has
  // already reset the first row.
  MarkAsRead(diff);
  MarkAsRead(last);
  ReadBar(lastBar, last);
  // A DiffType containing "GR" in any case gives "/GR"; any other value, or a missing attribute,
  // gives "/ST".
  std::string mode = UpperSwedish(group.attribute("DiffType").value());
  diff.NoStpGrp = "DIFF";
  diff.Total = mode.find("GR") != std::string::npos ? "/GR" : "/ST";
}

void ReadStdProduct(pugi::xml_node product, ScheduleRow& row) {
  std::string id1 = ChildField(product, "ProdId1");
  std::string id2 = ChildField(product, "ProdId2");
  std::string text = ChildField(product, "ProdName");
  // The free text becomes id1, the name and id2, each joined by one space and with empty ids left
  // out. For example, id1 "P1" and name "Bult" give "P1 Bult".
  if (!id1.empty()) text = id1 + " " + text;
  if (!id2.empty()) text += " " + id2;
  row.Type = ChildField(product, "Type");
  row.Litt = ChildField(product, "Litt");
  row.StlSort = ChildField(product, "B2aStlSorts");
  row.Dim = ChildField(product, "Dim");
  row.Length = ChildField(product, "Length");
  row.Weight = ChildReal(product, "Weight");
  SplitFreeText(row, text, FreeTextRowMask());
  // Unlike the other row contents, this row gets its kind set here instead of left empty.
  row.RowKind = kKindStdProduct;
}

}  // namespace

void ReadInfoText(std::string_view text, ScheduleRow& row) {
  SplitFreeText(row, text, FreeTextRowMask());
  BracketFields tokens;
  // Text without bracket fields becomes free text. Bracket fields with any code other than "MATTA"
  // leave the kind as it was.
  if (!ParseBracketFields(row, tokens)) {
    row.RowKind = kKindFreeText;
  } else if (UpperSwedish(Trim(tokens.code)) == kCarpetCode) {
    row.RowKind = kKindElementHeading;
    // A non-finite bracket value gives weight 0.
    row.Weight = std::isfinite(tokens.value) ? tokens.value : 0.0;
  }
}

namespace {

// The bit of row `row` among a page's rows (bit 0: row 1); none for a row outside.
std::uint32_t RowBit(int row) {
  // For example, row 3 maps to 0b100. Row 0, or any row beyond the page, maps to 0, so the caller
  // can OR the result in without checking it.
  return row >= 1 && row <= kRowsPerPage ? std::uint32_t{1} << (row - 1) : 0;
}

// Reads a row element; returns the rows it wrote.
std::uint32_t ReadPageRow(pugi::xml_node element, SchedulePage& page) {
  // A missing or out-of-range RowId makes the whole element ignored, with no rows reported.
  const int index = ReadInt(element.attribute("RowId").value(), 0);
  if (index < 1 || index > kRowsPerPage) return 0;
  std::uint32_t written = RowBit(index);
  ScheduleRow& row = page.Row(index);
  MarkAsRead(row);
  auto found = FirstChildren(element, kRowNames);
  ReadCounts(found.Text(kRowGroups), found.Text(kRowPieces), row);
  StoreField(row.Remarks, found.Text(kRowRemarks));
  StoreField(row.Revision, found.Text(kRowRevision));
  if (found.Has(kRowBar)) {
    ReadBar(found[kRowBar], row);
  } else if (found.Has(kRowDiffBar)) {
    ReadDiffBar(found[kRowDiffBar], page, index);
    // A difference group also reports the two rows after it, because ReadDiffBar may write them.
    written |= RowBit(index + 1) | RowBit(index + 2);
  } else if (found.Has(kRowProduct)) {
    ReadStdProduct(found[kRowProduct], row);
  } else if (found.Has(kRowInfo)) {
    ReadInfoText(FieldText(found[kRowInfo]), row);
  }
  // What the elements above could not carry, for this row and the rest of its group:
  // in instructions after the elements, or in elements of an earlier version.
  ReadClosingExactValues(element, [&page, &written](pugi::xml_node exact) {
    written |= RowBit(ReadExactRow(exact, page));
  });
  if (!found.Has(kRowExact)) return written;
  // Elements from the earlier version come as a run of ExactRow siblings, starting at the first
  // one found.
  for (pugi::xml_node exact = found[kRowExact]; exact; exact = NextNamed(exact, "ExactRow")) {
    written |= RowBit(ReadExactRow(exact, page));
  }
  return written;
}

// --- mesh pages ---

// The EndDim slot an end distance is kept in; -1 for an unknown name.
int EndDistanceSlot(std::string_view name) {
  // Each slot takes either of two names, for example "F11" and "F31" for the start of L1.
  if (name == "F11" || name == "F31") return kEndStartL1;
  if (name == "F12" || name == "F32") return kEndStartL2;
  if (name == "F21" || name == "F41") return kEndEndL1;
  if (name == "F22" || name == "F42") return kEndEndL2;
  return -1;
}

void ReadBarPosition(pugi::xml_node position, MeshWireGroup& group) {
  const int k = ReadInt(position.attribute("Nr").value(), 0);
  // A BarPos whose Nr is out of range is ignored.
  if (k < 1 || k > kMeshPairCount) return;
  std::string count = ChildField(position, "Nr_n");
  std::string spacing = ChildField(position, "Dist_s");
  if (IsTrueText(ChildField(position, "Repeater"))) {
    // A file may hold the letter already ("x3" from an older writer): it goes once.
    count = Concat({"<", count});
    // For example, Dist_s "200" with Repeater true gives "X200", and the count gets a leading "<".
    spacing = Concat({"X", MeshSpacingWithoutMark(spacing)});
  }
  group.N[static_cast<std::size_t>(k - 1)] = count;
  group.S[static_cast<std::size_t>(k - 1)] = spacing;
}

void ReadWireGroup(pugi::xml_node element, MeshWireGroup& group) {
  // With no element, the group keeps the values ClearMeshPage gave it, including InUse.
  if (!element) return;
  MeshWireData& bar = group.Bar;
  bar.InUse = true;
  bar.SteelGrade = ChildField(element, "StlSort");
  bar.Length = ChildInt(element, "Length", 0);
  const int dim = ChildInt(element, "Dim", 0);
  // A Dim above 100 marks a double wire, whose diameter is the last two digits. For example, 112
  // gives a double 12 and 12 gives a single 12.
  bar.Double = dim > 100;
  bar.Diameter = bar.Double ? dim % 100 : dim;
  bar.Hook = IsTrueText(ChildField(element, "EndHook"));
  bar.BendRadius = ChildInt(element, "EndHookRadius", 0);
  bar.HookAdd = ChildInt(element, "EndHookAddLength", 0);
  bar.Count = ChildInt(element, "NrPerMesh", 0);
  bar.Weight = ToFloat(ChildReal(element, "WeightPerMesh"));
  // Every child is visited, so a later EndDist or BarPos for the same slot overwrites an earlier
  // one.
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (IsNamed(child, "EndDist")) {
      // The name is upper-cased and trimmed first, so " f11" finds the same slot as "F11". Unknown
      // names are ignored.
      const int slot = EndDistanceSlot(Trim(UpperSwedish(child.attribute("Name").value())));
      if (slot >= 0) group.EndDim[static_cast<std::size_t>(slot)] = ChildField(child, "Length");
    } else if (IsNamed(child, "BarPos")) {
      ReadBarPosition(child, group);
    }
  }
}

void ReadMesh(pugi::xml_node element, MeshPage& page) {
  MeshRecord& mesh = page.Mesh;
  ReadWireGroup(FirstChild(element, "LengthBar1"), mesh.L1);
  ReadWireGroup(FirstChild(element, "LengthBar2"), mesh.L2);
  ReadWireGroup(FirstChild(element, "CrossBar"), mesh.T);
  for (pugi::xml_node row = FirstChild(element, "RowInfo"); row; row = NextNamed(row, "RowInfo")) {
    const int k = ReadInt(row.attribute("Nr").value(), 0);
    // Remark rows outside 1 to kMeshRemarkRows are skipped.
    if (k < 1 || k > kMeshRemarkRows) continue;
    page.RowData.Constr[static_cast<std::size_t>(k - 1)] = ChildField(row, "Remark");
    page.RowData.Rev[static_cast<std::size_t>(k - 1)] = ChildField(row, "Rev");
  }
  mesh.Common.Count = ChildInt(element, "NoUnits", 0);
  mesh.Common.MeshNo = ChildField(element, "MeshNo");
  mesh.Common.TolClass = ChildField(element, "Tol");
  mesh.Common.Weight = ToFloat(ChildReal(element, "WeightMesh"));
  mesh.Common.HookSide = ChildInt(element, "HookDir", 0);
}

}  // namespace

bool IsDocumentRoot(pugi::xml_node root) {
  return IsNamed(root, "B2aListPage");
}

std::string ReadPageLabel(pugi::xml_node element) {
  std::string label = AttributeField(element, "PageLabel");
  // The cut is by character count of the stored text, to at most kLabelCapacity.
  if (label.size() > kLabelCapacity) label.resize(kLabelCapacity);
  return label;
}

const SchedulePage& ClearedPage() {
  // Built once on first use; C++ makes this initialisation happen exactly once, even under
  // concurrent first calls. Readers copy it, as ReadSchedulePage does with `page = ClearedPage()`.
  static const SchedulePage cleared = [] {
    SchedulePage page;
    ClearPage(page);
    return page;
  }();
  return cleared;
}

std::uint32_t ReadSchedulePage(pugi::xml_node element, SchedulePage& page) {
  // Starting from the cleared page means any row without an element keeps its cleared values.
  page = ClearedPage();
  page.FortNo = ReadPageLabel(element);
  page.PageRevision = AttributeField(element, "Revision");
  pugi::xml_node headElement = FirstChild(element, "B2aPageHead");
  auto head = ReadPageHead(headElement, page);
  // The concrete values use their defaults only when the head element lacks them.
  page.ConcreteFctk10 = IntOf(head, kHeadFctk10, kDefaultFctk10);
  page.ConcreteCoverFactor10 = IntOf(head, kHeadCoverFactor10, kDefaultCoverFactor10);
  // Exact head values from instructions closing the head are applied first, and the earlier
  // version's ExactHead element after them.
  ReadClosingExactValues(headElement,
                         [&page](pugi::xml_node exact) { ReadExactHead(exact, page); });
  if (head.Has(kHeadExact)) ReadExactHead(head[kHeadExact], page);
  std::uint32_t written = 0;
  // Rows are read in document order, so a later element with the same RowId reads that row again.
  for (pugi::xml_node row = FirstChild(element, "B2aPageRow"); row;
       row = NextNamed(row, "B2aPageRow")) {
    written |= ReadPageRow(row, page);
  }
  // The mask has one bit per row that some element wrote, as RowBit numbers them.
  return written;
}

void ReadClassifiedSchedulePage(pugi::xml_node element, RowClassifier& classifier,
                                SchedulePage& page) {
  // ReadSchedulePage runs first as the argument, so the classifier sees the filled page together
  // with the mask of written rows.
  classifier.ClassifyRows(page, ReadSchedulePage(element, page));
}

void ReadMeshPage(pugi::xml_node element, MeshPage& page) {
  // A mesh page reads only the label, revision, head texts and the Mesh element. Concrete values,
  // exact values and rows are not read for it.
  MeshPageHandler::ClearMeshPage(page);
  page.Head.FortNo = ReadPageLabel(element);
  page.Head.PageRevision = AttributeField(element, "Revision");
  ReadPageHead(FirstChild(element, "B2aPageHead"), page.Head);
  ReadMesh(FirstChild(element, "Mesh"), page);
}

bool IsOwnTypeElement(pugi::xml_node element) {
  // Any element that has a TypeName attribute counts as a user shape, whatever its element name.
  return element.type() == pugi::node_element && element.attribute("TypeName");
}

void ReadOwnType(pugi::xml_node element, std::string& name, std::vector<std::string>& items) {
  name = Trim(AttributeField(element, "TypeName"));
  items.clear();
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    // Text, comment and other non-element children are skipped, and each item is trimmed.
    if (child.type() == pugi::node_element) items.push_back(Trim(FieldText(child)));
  }
}

}  // namespace koltra::xml
