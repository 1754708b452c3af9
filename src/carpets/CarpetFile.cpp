// Binding a carpet designer file to the project records, and the second reading
// with "," as decimal separator.
#include "carpets/CarpetFile.h"

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "carpets/CarpetCounts.h"
#include "carpets/CarpetValues.h"
#include "core/Concat.h"
#include "document/XmlNodes.h"
#include "document/XmlParseProblem.h"

namespace koltra {
namespace {

// A designer's project is some hundred kilobytes; a file many times larger is no
// project, and its tree would take gigabytes.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{64} * 1024 * 1024;

// Reads the values of one element's children; reals with the separator of this reading.
class Binder {
 public:
  // The separator only reaches Float; integers, text and flags read the same in both passes of
  // ReadCarpetText.
  explicit Binder(char decimalSeparator) : separator_(decimalSeparator) {}

  static std::string Text(pugi::xml_node parent, std::string_view name) {
    return xml::ChildField(parent, name);
  }
  // A missing child gives an empty value without calling the reader; a present one is handed to
  // ReadCarpetInt as it stands.
  static CarpetInt Int(pugi::xml_node parent, std::string_view name) {
    const pugi::xml_node child = xml::FirstChild(parent, name);
    if (!child) return std::nullopt;
    return ReadCarpetInt(child.text().get());
  }
  CarpetFloat Float(pugi::xml_node parent, std::string_view name) const {
    const pugi::xml_node child = xml::FirstChild(parent, name);
    if (!child) return std::nullopt;
    return ReadCarpetFloat(child.text().get(), separator_);
  }
  static CarpetBool Bool(pugi::xml_node parent, std::string_view name) {
    const pugi::xml_node child = xml::FirstChild(parent, name);
    if (!child) return std::nullopt;
    return ReadCarpetBool(child.text().get());
  }
  // The items of the list element `listName` of `parent`, each bound by `bind`.
  template <class Item, class Bind>
  std::vector<Item> List(pugi::xml_node parent, std::string_view listName,
                         std::string_view itemName, Bind bind) const {
    // Items are collected in document order and returned by value; the list element is looked up
    // once and its named children are walked in turn.
    std::vector<Item> items;
    const pugi::xml_node list = xml::FirstChild(parent, listName);
    for (pugi::xml_node item = xml::FirstChild(list, itemName); item;
         item = xml::NextNamed(item, itemName)) {
      // The binder passes itself on, so nested lists such as a layer's carpets and their bar
      // groups are read with the same decimal separator.
      items.push_back(bind(*this, item));
    }
    return items;
  }

 private:
  char separator_;
};

// The braced list fills PolyPoint's members in declaration order, so the order of these reads must
// follow the order of the struct's fields.
PolyPoint BindPolyPoint(const Binder& b, pugi::xml_node e) {
  return {b.Int(e, "ixLPoint"), b.Int(e, "ixParent"), b.Text(e, "PtType"),
          b.Text(e, "PtName"),  b.Int(e, "x"),        b.Int(e, "y")};
}

CarpetBarGroup BindBarGroup(const Binder& b, pugi::xml_node e) {
  CarpetBarGroup g;
  g.ixBarGroup = b.Int(e, "ixBarGroup");
  g.ixCarpet = b.Int(e, "ixCarpet");
  g.RollStart = b.Int(e, "RollStart");
  g.RollEnd = b.Int(e, "RollEnd");
  g.BarStart = b.Int(e, "BarStart");
  g.BarEnd = b.Int(e, "BarEnd");
  g.Dimension = b.Int(e, "Dimension");
  g.Distance = b.Int(e, "Distance");
  g.NumberBarsInGroup = b.Int(e, "NumberBarsInGroup");
  return g;
}

// Each field is read by its element name, so the order of the children in the file does not matter
// here.
Carpet BindCarpet(const Binder& b, pugi::xml_node e) {
  Carpet c;
  c.ixCarpet = b.Int(e, "ixCarpet");
  c.ixLayer = b.Int(e, "ixLayer");
  c.NrItems = b.Int(e, "NrItems");
  c.DeliveryID = b.Int(e, "DeliveryID");
  c.CarpetMachine = b.Text(e, "CarpetMachine");
  c.CarpetID = b.Int(e, "CarpetID");
  c.CarpetNo = b.Text(e, "CarpetNo");
  c.Locked = b.Bool(e, "Locked");
  c.Revision = b.Text(e, "Revision");
  c.DrawingDate = b.Text(e, "DrawingDate");
  c.FirstBandPos = b.Int(e, "FirstBandPos");
  c.RemoveBandNo = b.Int(e, "RemoveBandNo");
  c.RollDirection = b.Text(e, "RollDirection");
  c.LayoutDirection = b.Text(e, "LayoutDirection");
  c.xPos = b.Int(e, "xPos");
  c.yPos = b.Int(e, "yPos");
  c.LeftSpare = b.Int(e, "LeftSpare");
  c.RightSpare = b.Int(e, "RightSpare");
  c.BandDistance = b.Int(e, "BandDistance");
  c.NrBands = b.Int(e, "NrBands");
  c.TotBandLength = b.Int(e, "TotBandLength");
  c.TotBarWeightkg = b.Float(e, "TotBarWeightkg");
  c.TotWeightkg = b.Float(e, "TotWeightkg");
  c.Width = b.Int(e, "Width");
  c.Length = b.Int(e, "Length");
  c.CarpetType = b.Int(e, "CarpetType");
  // A missing or unreadable CarpetIDIdentical becomes 0, which the counts treat as a carpet that
  // copies nothing, since only values above 0 mark a copy.
  c.CarpetIDIdentical = b.Int(e, "CarpetIDIdentical").value_or(0);
  c.Notes1 = b.Text(e, "Notes1");
  c.Notes2 = b.Text(e, "Notes2");
  c.OutputBars = b.List<CarpetBarGroup>(e, "OutputBars", "CarpetBarGroup", BindBarGroup);
  // The carpet's outline is looked up one level deeper, under the InitialValues child, and not
  // among the carpet's own children.
  c.GeometryCarpet = b.List<PolyPoint>(xml::FirstChild(e, "InitialValues"), "GeometryCarpet",
                                       "PolyPoint", BindPolyPoint);
  return c;
}

// As with PolyPoint, these values go into ExtraReCP's members in declaration order.
ExtraReCP BindExtraReCP(const Binder& b, pugi::xml_node e) {
  return {b.Int(e, "ixExtraRefCP"), b.Int(e, "ixExtraReinf"), b.Text(e, "ptName"), b.Int(e, "xCP"),
          b.Int(e, "yCP")};
}

ExtraReinforcement BindExtraReinforcement(const Binder& b, pugi::xml_node e) {
  ExtraReinforcement x;
  x.ixExtraReinf = b.Int(e, "ixExtraReinf");
  x.ixLayer = b.Int(e, "ixLayer");
  x.GroupName = b.Text(e, "GroupName");
  x.StSort = b.Text(e, "StSort");
  x.Dim = b.Int(e, "Dim");
  x.NrBars = b.Int(e, "NrBars");
  x.ccDist = b.Int(e, "ccDist");
  x.Length = b.Int(e, "Length");
  x.Positions = b.List<ExtraReCP>(e, "Positions", "ExtraReCP", BindExtraReCP);
  return x;
}

PlateLayer BindLayer(const Binder& b, pugi::xml_node e) {
  PlateLayer l;
  l.ixLayer = b.Int(e, "ixLayer");
  l.ixPlate = b.Int(e, "ixPlate");
  l.CarpetLayer = b.Text(e, "CarpetLayer");
  l.SlabArea = b.Text(e, "SlabArea");
  l.BarDirection = b.Text(e, "BarDirection");
  l.DefaultDimension = b.Int(e, "DefaultDimension");
  l.DefaultCC = b.Int(e, "DefaultCC");
  l.DefaultStSort = b.Text(e, "DefaultStSort");
  l.DefaultOverlap = b.Int(e, "DefaultOverlap");
  l.DefaultSpare = b.Bool(e, "DefaultSpare");
  l.GeometryLayer = b.List<PolyPoint>(e, "GeometryLayer", "PolyPoint", BindPolyPoint);
  l.Carpets = b.List<Carpet>(e, "Carpets", "Carpet", BindCarpet);
  l.ConcreteJoints = b.List<PolyPoint>(e, "ConcreteJoints", "PolyPoint", BindPolyPoint);
  l.XReinf = b.List<ExtraReinforcement>(e, "XReinf", "ExtraReinforcement", BindExtraReinforcement);
  return l;
}

// NrPlates is left empty when unreadable; NumberOfCarpets then counts the plate once.
Plate BindPlate(const Binder& b, pugi::xml_node e) {
  Plate p;
  p.ixPlate = b.Int(e, "ixPlate");
  p.PlateName = b.Text(e, "PlateName");
  p.NrPlates = b.Int(e, "NrPlates");
  p.PlateType = b.Text(e, "PlateType");
  p.RollOutPlan = b.Text(e, "RollOutPlan");
  p.CarpetMachine = b.Text(e, "CarpetMachine");
  p.VibratorGap = b.Int(e, "VibratorGap");
  p.BandWeightPerMIngram = b.Int(e, "BandWeightPerMIngram");
  p.RingWeightPerPieceInGram = b.Int(e, "RingWeightPerPieceInGram");
  p.BandDistanceInMM = b.Int(e, "BandDistanceInMM");
  p.Layers = b.List<PlateLayer>(e, "Layers", "Layer", BindLayer);
  return p;
}

Delivery BindDelivery(const Binder& b, pugi::xml_node e) {
  Delivery d;
  d.ixDelivery = b.Int(e, "ixDelivery");
  d.ixProject = b.Int(e, "ixProject");
  d.DeliveryID = b.Int(e, "DeliveryID");
  d.DeliveryNo = b.Int(e, "DeliveryNo");
  d.CastStage = b.Text(e, "CastStage");
  d.OrderNo = b.Text(e, "OrderNo");
  d.OnSiteDate = b.Text(e, "OnSiteDate");
  return d;
}

// A whole project is built from the tree with one separator. ReadCarpetText calls this at most
// twice on the same parsed tree, so the second pass needs no new parse.
CarpetProject BindProject(pugi::xml_node root, char decimalSeparator) {
  const Binder b(decimalSeparator);
  CarpetProject project;
  project.ProjectNo = b.Text(root, "ProjectNo");
  project.ProjectDescription = b.Text(root, "ProjectDescription");
  project.DrawingAuthor = b.Text(root, "DrawingAuthor");
  project.LogoID = b.Text(root, "LogoID");
  project.DocLanguage = b.Int(root, "DocLanguage");
  project.Plates = b.List<Plate>(root, "Plates", "Plate", BindPlate);
  project.Deliverys = b.List<Delivery>(root, "Deliverys", "Delivery", BindDelivery);
  return project;
}

// The name is passed in as it stands, so the messages show the path given to LoadCarpetFile or the
// name given to ReadCarpetText.
std::string NotCarpetFile(std::string_view name, std::string_view why) {
  return Concat({"Filen ", name, " är ingen mattfil från Carpet Designer: ", why});
}

}  // namespace

std::optional<CarpetProject> ReadCarpetText(std::string_view text, std::string_view name,
                                            UserMessages& messages) {
  pugi::xml_document document;
  // The parse options shared with the other XML readers are used here too.
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), xml::kParseOptions);
  if (!parsed) {
    messages.Show(NotCarpetFile(
        name, Concat({"den går inte att läsa som XML: ", xml::ParseProblemText(parsed), "."})));
    return std::nullopt;
  }
  const pugi::xml_node root = document.document_element();
  if (!xml::IsNamed(root, "Project")) {
    messages.Show(NotCarpetFile(
        name, Concat({"den börjar med <", root.name(), "> i stället för <Project>."})));
    return std::nullopt;
  }
  // When the first result looks misread, for example when a delivery's totals come out empty
  // because a weight could not be read, the whole project is bound again with ','. The second
  // result is kept without being checked again.
  CarpetProject project = BindProject(root, '.');
  if (RealsLookMisread(project)) project = BindProject(root, ',');
  return project;
}

std::optional<CarpetProject> LoadCarpetFile(const std::string& path, UserMessages& messages) {
  // The error_code overloads keep filesystem failures from throwing. A path that cannot be
  // inspected makes is_regular_file false and gets the same message as a missing file.
  std::error_code error;
  // Only a plain file: a device or a pipe could be read forever.
  if (!std::filesystem::is_regular_file(path, error)) {
    messages.Show(Concat({"Kan inte läsa filen ", path}));
    return std::nullopt;
  }
  // When the size cannot be read, the error is set and the size check is skipped, so the file is
  // still read.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > kLargestFile) {
    messages.Show(Concat({"Filen ", path, " är för stor för en mattfil (",
                          std::to_string(size / (1024 * 1024)), " MB)."}));
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  // Binary mode hands the bytes over untouched, so the XML parser sees the file's own line ends
  // and encoding.
  std::string text(std::istreambuf_iterator<char>(file), {});
  // A stream in a failed state that has not reached end of file counts as unreadable.
  if (!file && !file.eof()) {
    messages.Show(Concat({"Kan inte läsa filen ", path}));
    return std::nullopt;
  }
  return ReadCarpetText(text, path, messages);
}

}  // namespace koltra
