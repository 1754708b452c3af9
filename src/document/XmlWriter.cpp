// Writing schedule pages, mesh pages, user shapes and the sender block as elements
// of the XML exchange file.
#include "XmlWriter.h"

#include <array>

#include "core/Encoding.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/RowClassifier.h"
#include "document/XmlExactFields.h"
#include "document/XmlNodes.h"
#include "document/XmlReadBack.h"
#include "document/XmlTextWriter.h"
#include "mesh/MeshRecord.h"

namespace koltra::xml {
namespace {

constexpr const char* kUnknownVersion = "Okänd";
constexpr const char* kUndefinedRadius = "Odefinierad";

// Head field indexes (HeadFieldName) in the order B2aPageHead writes them first.
constexpr std::array<int, 9> kHeadAlwaysWritten = {4, 5, 6, 7, 15, 13, 14, 16, 10};
constexpr int kHeadDate = 8;
constexpr int kHeadDateRev = 9;
constexpr int kHeadColour1 = 11;
constexpr int kHeadColour2 = 12;

// Dimension fields written only as whole numbers, by element name.
struct NamedField {
  const char* name;
  int field;
};
constexpr std::array<NamedField, 7> kPartFields = {{{"A", kFieldA},
                                                    {"B", kFieldB},
                                                    {"C", kFieldC},
                                                    {"D", kFieldD},
                                                    {"E", kFieldE},
                                                    {"F", kFieldF},
                                                    {"G", kFieldG}}};
constexpr std::array<NamedField, 7> kMeasureFields = {{{"X", kFieldX},
                                                       {"Y", kFieldY},
                                                       {"V", kFieldV},
                                                       {"S", kFieldS},
                                                       {"T", kFieldT},
                                                       {"U", kFieldU},
                                                       {"R", kFieldR}}};
// Fields that may hold a sum note such as "b+c", in the order they are looked at.
constexpr std::array<int, 12> kSumNoteFields = {kFieldB, kFieldC, kFieldD, kFieldE,
                                                kFieldF, kFieldG, kFieldX, kFieldY,
                                                kFieldV, kFieldS, kFieldT, kFieldU};
constexpr int kMaxSumNotes = 2;

bool IsWholeNumber(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsSumNote(std::string_view text) {
  return text.size() == 3 && text[1] == '+';
}

bool IsLabelStart(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_' ||
         byte == 0xC4 || byte == 0xC5 || byte == 0xD6 || byte == 0xE4 || byte == 0xE5 ||
         byte == 0xF6;
}

// The texts and colours of the head of a schedule or mesh page.
template <typename Head>
void WriteHeadTexts(XmlTextWriter& out, const Head& head) {
  for (int index : kHeadAlwaysWritten)
    out.FieldElement(HeadFieldName(index), HeadFieldText(head, index));
  for (int index : {kHeadDate, kHeadDateRev}) {
    std::string_view text = HeadFieldText(head, index);
    if (!TrimView(text).empty()) out.FieldElement(HeadFieldName(index), text);
  }
  // The reader takes the first colour as colour 1: a colour 2 alone goes after an
  // empty colour 1 so that it comes back in its own place.
  std::string_view colour1 = HeadFieldText(head, kHeadColour1);
  std::string_view colour2 = HeadFieldText(head, kHeadColour2);
  if (!colour1.empty() || !colour2.empty()) out.FieldElement("ko01:B2aColour", colour1);
  if (!colour2.empty()) out.FieldElement("ko01:B2aColour", colour2);
}

// The head of a schedule page; with `readBack`, what its elements lose follows them.
void WriteScheduleHead(XmlTextWriter& out, const SchedulePage& page, const SchedulePage* readBack) {
  out.Open("B2aPageHead");
  WriteHeadTexts(out, page);
  out.IntElement("ConcreteFctk10", page.ConcreteFctk10);
  out.IntElement("ConcreteCoverFactor10", page.ConcreteCoverFactor10);
  if (readBack != nullptr) WriteExactHead(out, page, *readBack);
  out.Close();
}

// --- rows ---

// "12m" is written as 12 with MeterValue true.
void WriteLength(XmlTextWriter& out, const ScheduleRow& row) {
  std::string length = row.Length.str();
  std::size_t metre = length.find_first_of("Mm");
  const bool inMetres = metre != std::string::npos;
  if (inMetres) length.erase(metre, 1);
  const bool meterValue = inMetres || IsLengthGoodsCode(row.Type);
  out.Open("Length");
  out.Attribute("MeterValue", meterValue ? "true" : "false");
  out.FieldText(length);
  out.Close();
}

void WriteGeometry(XmlTextWriter& out, const ScheduleRow& row) {
  const auto fields = RowFieldViews(row);
  auto trimmed = [&fields](int field) {
    return TrimView(fields[static_cast<std::size_t>(field - 1)]);
  };
  out.Open("B2aGeometry");
  if (!row.End1.empty()) out.FieldElement("End1", row.End1);
  for (const NamedField& part : kPartFields) {
    std::string_view text = trimmed(part.field);
    if (IsWholeNumber(text)) out.FieldElement(part.name, text);
  }
  if (!row.End2.empty()) out.FieldElement("End2", row.End2);
  for (const NamedField& measure : kMeasureFields) {
    std::string_view text = trimmed(measure.field);
    if (IsWholeNumber(text)) out.FieldElement(measure.name, text);
  }
  if (row.LoadLength > 0) out.IntElement("LoadLength", row.LoadLength);
  if (row.LoadWidth > 0) out.IntElement("LoadWidth", row.LoadWidth);
  int notes = 0;
  for (int field : kSumNoteFields) {
    std::string_view text = trimmed(field);
    if (notes < kMaxSumNotes && IsSumNote(text)) {
      out.FieldElement("ko01:B2aBpp", text);
      ++notes;
    }
  }
  const bool radiusBlank = TrimView(row.RadiusControl).empty();
  out.FieldElement("ko01:RadiusControl", radiusBlank ? std::string_view(kUndefinedRadius)
                                                     : std::string_view(row.RadiusControl));
  // Threaded ends: a three-letter code ending in G or L keeps its end parts in F and G.
  if (IsThreadedCode(row.Type)) {
    if (!row.F.empty()) out.FieldElement("E1Mount", row.F);
    if (!row.G.empty()) out.FieldElement("E2Mount", row.G);
  }
  out.Close();
}

// A B2aBar, FirstBar or LastBar.
void WriteBar(XmlTextWriter& out, std::string_view name, const ScheduleRow& row) {
  out.Open(name);
  out.FieldElement("Type", row.Type);
  out.FieldElement("Litt", row.Litt);
  out.FieldElement("ko01:B2aStlSorts", row.StlSort);
  out.FieldElement("Dim", row.Dim);
  WriteLength(out, row);
  char weight[kRealTextCapacity];
  out.Element("Weight", FormatReal(row.Weight, weight));
  WriteGeometry(out, row);
  out.Close();
}

void WriteStdProduct(XmlTextWriter& out, const ScheduleRow& row) {
  out.Open("StdProd");
  out.FieldElement("ProdName", JoinFreeText(row, FreeTextRowMask(), false));
  out.Element("ProdId1", "");
  out.Element("Weight", FormatReal(row.Weight));
  if (!row.Type.empty()) out.FieldElement("Type", row.Type);
  if (!row.Litt.empty()) out.FieldElement("Litt", row.Litt);
  if (!row.StlSort.empty()) out.FieldElement("ko01:B2aStlSorts", row.StlSort);
  for (const NamedField& named :
       {NamedField{"Dim", kFieldDim}, NamedField{"Length", kFieldLength}}) {
    std::string_view text = TrimView(RowFieldText(row, named.field));
    if (!text.empty() && text != "0") out.FieldElement(named.name, text);
  }
  out.Close();
}

// A difference group: the first bar in row `first`, the difference in the row below,
// the last bar below that (written with the grade and diameter of the first bar).
void WriteDiffBar(XmlTextWriter& out, const SchedulePage& page, int first) {
  const ScheduleRow& diff = page.Row(first + 1);
  std::string mode = UpperSwedish(diff.NoStpGrp.str() + diff.Total.str());
  out.Open("B2aDiffBar");
  out.Attribute("DiffType", mode.find("GR") != std::string::npos ? "DIFF/GR" : "DIFF/ST");
  WriteBar(out, "FirstBar", page.Row(first));
  ScheduleRow last = page.Row(first + 2);
  last.StlSort = page.Row(first).StlSort;
  last.Dim = page.Row(first).Dim;
  WriteBar(out, "LastBar", last);
  out.Close();
}

// Writes row `index` and returns how many rows it stood for (3 for a difference group).
// With `readBack`, what the element loses of those rows follows its content.
int WritePageRow(XmlTextWriter& out, const SchedulePage& page, int index,
                 const SchedulePage* readBack) {
  const ScheduleRow& row = page.Row(index);
  int rowsWritten = 1;
  out.Open("B2aPageRow");
  out.Attribute("RowId", index);
  std::string_view groups = TrimView(row.NoGrps);
  std::string_view pieces = TrimView(row.NoStpGrp);
  std::string_view total = TrimView(row.Total);
  if (!total.empty()) {
    // One group is read back as its total alone, whatever the pieces said: written
    // as such, the file a reopened document saves is this one.
    if (groups.empty() || ReadInt(groups, 1) == 1) {
      groups = "1";
      pieces = total;
    }
    out.FieldElement("NoGrps", groups);
    out.FieldElement("NoStpGrp", pieces);
  }
  if (!row.Remarks.empty()) out.FieldElement("Remarks", row.Remarks);
  if (!row.Revision.empty()) out.FieldElement("Revision", row.Revision);

  if (IsFreeText(row.RowKind) || (index == 1 && IsElementRow(row.RowKind))) {
    out.FieldElement("InfoText", JoinFreeText(row, FreeTextRowMask(), false));
  } else if (IsStdProduct(row.RowKind)) {
    WriteStdProduct(out, row);
  } else if (IsDiffFirst(row.RowKind) && index <= kRowsPerPage - 2) {
    WriteDiffBar(out, page, index);
    rowsWritten = 3;
  } else {
    WriteBar(out, "B2aBar", row);
  }
  if (readBack != nullptr) {
    for (int r = index; r < index + rowsWritten; ++r)
      WriteExactRow(out, r, page.Row(r), readBack->Row(r));
  }
  out.Close();
  return rowsWritten;
}

// --- mesh pages ---

struct EndDistance {
  const char* name;
  int slot;
};

void WriteEndDistances(XmlTextWriter& out, const MeshWireGroup& bars,
                       std::initializer_list<EndDistance> distances) {
  for (const EndDistance& distance : distances) {
    out.Open("EndDist");
    out.Attribute("Name", distance.name);
    out.FieldElement("Length", bars.EndDim[static_cast<std::size_t>(distance.slot)]);
    out.Close();
  }
}

// The spacing pairs that hold something. A repeat ("<c" with "Xk", the letter in
// either case) is written without its marks and flagged; any other pair as typed.
void WriteBarPositions(XmlTextWriter& out, const MeshWireGroup& bars) {
  for (int k = 1; k <= kMeshPairCount; ++k) {
    std::string count = Trim(bars.N[static_cast<std::size_t>(k - 1)]);
    std::string spacing = Trim(bars.S[static_cast<std::size_t>(k - 1)]);
    const bool repeat = MeshHasRepeatMark(count) && MeshHasRepeatLetter(spacing);
    if (repeat) {
      count = Trim(MeshCountWithoutMark(count));
      spacing = Trim(MeshSpacingWithoutMark(spacing));
    }
    if (count.empty() || spacing.empty()) continue;
    out.Open("BarPos");
    out.Attribute("Nr", k);
    out.Element("Repeater", repeat ? "true" : "false");
    out.FieldElement("Nr_n", count);
    out.FieldElement("Dist_s", spacing);
    out.Close();
  }
}

// The group's wires; the caller adds the end distances and positions, then closes it.
void OpenWireGroup(XmlTextWriter& out, const char* name, const MeshWireGroup& bars) {
  const MeshWireData& bar = bars.Bar;
  out.Open(name);
  out.FieldElement("StlSort", bar.SteelGrade);
  out.IntElement("Length", bar.Length);
  out.IntElement("Dim", bar.Double ? bar.Diameter + 100 : bar.Diameter);
  out.Element("EndHook", bar.Hook ? "true" : "false");
  if (bar.Hook) {
    out.IntElement("EndHookRadius", bar.BendRadius);
    out.IntElement("EndHookAddLength", bar.HookAdd);
  }
  out.IntElement("NrPerMesh", bar.Count);
  out.Element("WeightPerMesh", FormatReal(bar.Weight));
}

void WriteMesh(XmlTextWriter& out, const MeshPage& page) {
  const MeshRecord& mesh = page.Mesh;
  out.Open("Mesh");
  out.IntElement("NoUnits", mesh.Common.Count);
  out.FieldElement("MeshNo", mesh.Common.MeshNo);
  out.FieldElement("Tol", mesh.Common.TolClass);
  out.Element("WeightMesh", FormatReal(mesh.Common.Weight));
  out.IntElement("HookDir", mesh.Common.HookSide);
  for (int k = 1; k <= kMeshRemarkRows; ++k) {
    const std::string& remark = page.RowData.Constr[static_cast<std::size_t>(k - 1)];
    const std::string& revision = page.RowData.Rev[static_cast<std::size_t>(k - 1)];
    if (TrimView(remark).empty() && TrimView(revision).empty()) continue;
    out.Open("RowInfo");
    out.Attribute("Nr", k);
    out.FieldElement("Remark", remark);
    out.FieldElement("Rev", revision);
    out.Close();
  }
  if (mesh.L1.Bar.InUse) {
    OpenWireGroup(out, "LengthBar1", mesh.L1);
    WriteEndDistances(out, mesh.L1, {{"F11", kEndStartL1}, {"F21", kEndEndL1}});
    WriteBarPositions(out, mesh.L1);
    out.Close();
  }
  if (mesh.L2.Bar.InUse) {
    OpenWireGroup(out, "LengthBar2", mesh.L2);
    WriteEndDistances(out, mesh.L2, {{"F12", kEndStartL2}, {"F22", kEndEndL2}});
    WriteBarPositions(out, mesh.L2);
    out.Close();
  }
  if (mesh.T.Bar.InUse) {
    OpenWireGroup(out, "CrossBar", mesh.T);
    WriteEndDistances(out, mesh.T, {{"F31", kEndStartL1}, {"F41", kEndEndL1}});
    if (mesh.L2.Bar.InUse)
      WriteEndDistances(out, mesh.T, {{"F32", kEndStartL2}, {"F42", kEndEndL2}});
    WriteBarPositions(out, mesh.T);
    out.Close();
  }
  out.Close();
}

void OpenLabelledPage(XmlTextWriter& out, const char* name, std::string_view fortNo,
                      std::string_view revision) {
  out.Open(name);
  out.Attribute("PageLabel", Cp1252ToUtf8(PageLabel(fortNo)));
  std::string_view trimmedRevision = TrimView(revision);
  if (!trimmedRevision.empty()) out.Attribute("Revision", Cp1252ToUtf8(trimmedRevision));
}

}  // namespace

namespace {

// Upper-casing changes no byte into G or L but g and l: the code test looks at the
// letter without making the upper-case code.
bool IsLetter(char c, char upper) {
  return c == upper || c == upper - 'A' + 'a';
}

}  // namespace

bool IsLengthGoodsCode(std::string_view type) {
  return EqualsUpperSwedish(TrimView(type), "FL");
}

bool IsThreadedCode(std::string_view type) {
  std::string_view code = TrimView(type);
  return code.size() == 3 && (IsLetter(code[2], 'G') || IsLetter(code[2], 'L'));
}

std::string PageLabel(std::string_view fortNo) {
  // An attribute cannot hold every control character: the label is what it can.
  std::string label(fortNo);
  std::erase_if(label, [](char c) { return !XmlCanHold(std::string_view(&c, 1)); });
  label = Trim(label);
  if (!label.empty() && !IsLabelStart(label.front())) label.insert(label.begin(), '_');
  return label;
}

void StartDocument(XmlTextWriter& out) {
  out.Declaration();
  out.Open("ko01:B2aListPage");
  out.Attribute("xmlns:ko01", kNamespaceUri);
  out.Attribute("xmlns:xsi", kSchemaInstanceUri);
  out.Attribute("xsi:schemaLocation", std::string(kNamespaceUri) + " " + kSchemaFile);
}

void EndDocument(XmlTextWriter& out) {
  out.Close();
}

void WriteDocumentSource(XmlTextWriter& out, const XmlSourceData& source) {
  out.Open("DocumentSource");
  out.Open("Application");
  out.Element("Name", source.ProgramName);
  out.Element("Version", source.Version.empty() ? kUnknownVersion : source.Version);
  out.Close();
  out.Open("DocumentCreatedBy");
  out.Element("CompanyName", source.CompName);
  out.Element("StreetAddress", source.CompStreet);
  if (!source.CompBox.empty()) out.Element("Box", source.CompBox);
  out.Element("PostAddress", source.CompPostName);
  out.Element("Contact", source.CompContact);
  out.Element("Email", source.CompMail);
  out.Element("Telephone", source.CompTel);
  out.Close();
  out.Close();
}

void WriteSchedulePage(XmlTextWriter& out, const SchedulePage& stored, RowClassifier& classifier) {
  SchedulePage page = stored;
  classifier.ClassifyPage(page);
  if (ElementsCarryEverything(page)) {
    WriteSchedulePageElements(out, page, nullptr);
    return;
  }
  const SchedulePage readBack = ReadBackFromElements(page, classifier);
  WriteSchedulePageElements(out, page, &readBack);
}

void WriteSchedulePageElements(XmlTextWriter& out, const SchedulePage& page,
                               const SchedulePage* readBack) {
  OpenLabelledPage(out, "B2aPage", page.FortNo, page.PageRevision);
  WriteScheduleHead(out, page, readBack);
  for (int index = 1; index <= kRowsPerPage;) {
    if (page.Row(index).RowKind == kKindEmpty) {
      ++index;
      continue;
    }
    index += WritePageRow(out, page, index, readBack);
  }
  out.Close();
}

void WriteMeshPage(XmlTextWriter& out, const MeshPage& page) {
  OpenLabelledPage(out, "MeshPage", page.Head.FortNo, page.Head.PageRevision);
  out.Open("B2aPageHead");
  WriteHeadTexts(out, page.Head);
  out.Close();
  WriteMesh(out, page);
  out.Close();
}

void WriteOwnType(XmlTextWriter& out, const OwnType& type) {
  out.Open("B2aBarDefinition1");
  out.Attribute("TypeName", Cp1252ToUtf8(type.Name));
  for (const std::string& item : type.Items) out.FieldElement("GeoPart", item);
  out.Close();
}

}  // namespace koltra::xml
