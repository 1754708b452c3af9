// The reader of carpet designer files: the demo file's structure, real numbers
// written with either decimal separator, and files that are no carpet files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "CarpetFixtures.h"
#include "carpets/CarpetFile.h"
#include "carpets/CarpetTables.h"
#include "carpets/CarpetValues.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

TEST(CarpetValuesTest, RealsAreReadWithTheGivenSeparatorOnly) {
  struct Case {
    const char* text;
    char separator;
    CarpetFloat expected;
  };
  // A separator counts only when it is the one given, so "12,5" fails with '.' and "12.5" fails
  // with ','. Spaces around the number, an exponent and a leading separator are accepted. inf,
  // nan, hex floats, an exponent without digits, 1e999, a lone separator and a space used as a
  // thousands separator all give an empty value.
  const std::vector<Case> cases = {
      {"12.5", '.', 12.5f}, {"12,5", ',', 12.5f}, {" -3.25 ", '.', -3.25f}, {"1e3", '.', 1000.0f},
      {"7", ',', 7.0f},     {".5", '.', 0.5f},    {"12,5", '.', {}},        {"12.5", ',', {}},
      {"1 234,5", ',', {}}, {"", '.', {}},        {"abc", '.', {}},         {"inf", '.', {}},
      {"nan", '.', {}},     {"0x1p3", '.', {}},   {"1e", '.', {}},          {"1e999", '.', {}},
      {".", '.', {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadCarpetFloat(c.text, c.separator), c.expected)
        << '"' << c.text << "\" with '" << c.separator << "'";
  }
}

TEST(CarpetValuesTest, IntegersAndBooleans) {
  EXPECT_EQ(ReadCarpetInt(" 42 "), 42);
  EXPECT_EQ(ReadCarpetInt("+7"), 7);
  EXPECT_EQ(ReadCarpetInt("-7"), -7);
  // Decimals, inner spaces, plain text and values too large for an int give nullopt instead of a
  // cut-off number.
  for (const char* bad : {"", "12.0", "1 200", "x", "99999999999"}) {
    EXPECT_EQ(ReadCarpetInt(bad), std::nullopt) << bad;
  }
  // "True" and "false" are accepted, as are the numbers 0 and -1. Any other text, such as "ja",
  // gives nullopt.
  EXPECT_EQ(ReadCarpetBool("True"), true);
  EXPECT_EQ(ReadCarpetBool("false"), false);
  EXPECT_EQ(ReadCarpetBool("0"), false);
  EXPECT_EQ(ReadCarpetBool("-1"), true);
  EXPECT_EQ(ReadCarpetBool("ja"), std::nullopt);
}

TEST(CarpetFileTest, DemoFileHoldsItsPlatesLayersCarpetsAndDeliveries) {
  CollectedMessages messages;
  const std::optional<CarpetProject> read = LoadCarpetFile(test::kDemoCarpets, messages);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(messages.texts.empty());
  const CarpetProject& project = *read;
  EXPECT_EQ(project.ProjectNo, "P2417");
  EXPECT_EQ(project.ProjectDescription, "Kv. Bj\xF6rken, Nacka");  // Windows-1252
  ASSERT_EQ(project.Plates.size(), 2u);
  ASSERT_EQ(project.Deliverys.size(), 2u);
  EXPECT_EQ(project.Deliverys[1].CastStage, "Etapp 1 bj\xE4lklag");

  // The first plate carries NrPlates = 2 and two layers; the checks below go down into the top
  // layer's carpets.
  const Plate& slab = project.Plates[0];
  EXPECT_EQ(slab.NrPlates, 2);
  ASSERT_EQ(slab.Layers.size(), 2u);
  const PlateLayer& top = slab.Layers[0];
  EXPECT_EQ(top.GeometryLayer.size(), 4u);
  EXPECT_EQ(top.DefaultSpare, false);
  ASSERT_EQ(top.Carpets.size(), 2u);
  const Carpet& first = top.Carpets[0];
  EXPECT_EQ(first.CarpetNo, "M01");
  EXPECT_EQ(first.TotWeightkg, 345.9f);
  EXPECT_EQ(first.Locked, true);
  EXPECT_EQ(first.OutputBars.size(), 3u);
  EXPECT_EQ(first.OutputBars[2].Dimension, 8);
  EXPECT_EQ(first.GeometryCarpet.size(), 2u);
  EXPECT_EQ(top.Carpets[1].CarpetIDIdentical, 101);
  // M03 has no CarpetIDIdentical: it copies nothing.
  EXPECT_EQ(slab.Layers[1].Carpets[0].CarpetIDIdentical, 0);
  // A value the file leaves out is empty: M02 has no xPos.
  EXPECT_EQ(top.Carpets[1].xPos, std::nullopt);
}

// A project of one carpet weighing `weight`, written as the designer writes it.
std::string OneCarpetFile(const std::string& weight, const std::string& deliveries =
                                                         "<Deliverys><Delivery><DeliveryID>1</"
                                                         "DeliveryID><DeliveryNo>1</DeliveryNo>"
                                                         "</Delivery></Deliverys>") {
  // This builds the smallest project the reader accepts: one plate, layer and carpet, whose
  // DeliveryID 1 matches the single default delivery. Both weight totals are written with the same
  // text.
  return "<?xml version=\"1.0\"?><Project><Plates><Plate><Layers><Layer><Carpets><Carpet>"
         "<CarpetID>1</CarpetID><CarpetNo>M1</CarpetNo><DeliveryID>1</DeliveryID>"
         "<TotWeightkg>" +
         weight + "</TotWeightkg><TotBarWeightkg>" + weight +
         "</TotBarWeightkg></Carpet></Carpets></Layer></Layers></Plate></Plates>" + deliveries +
         "</Project>";
}

TEST(CarpetFileTest, RealsWrittenWithACommaAreReadOnTheSecondReading) {
  struct Case {
    const char* written;
    CarpetFloat read;
  };
  // "1234,5" fails the first reading, which uses '.', so the whole text is read again with ','.
  // "0" has no separator and reads the same either way.
  const std::vector<Case> cases = {
      {"1234.5", 1234.5f},  // read at once
      {"1234,5", 1234.5f},  // the totals fail with ".": read again with ","
      {"0", 0.0f},          // weighs nothing either way
  };
  for (const Case& c : cases) {
    CollectedMessages messages;
    const std::optional<CarpetProject> project =
        ReadCarpetText(OneCarpetFile(c.written), "M.cdf", messages);
    ASSERT_TRUE(project.has_value()) << c.written;
    const Carpet& carpet = project->Plates[0].Layers[0].Carpets[0];
    EXPECT_EQ(carpet.TotWeightkg, c.read) << c.written;
    EXPECT_EQ(carpet.TotBarWeightkg, c.read) << c.written;
    // A successful second reading shows no message.
    EXPECT_TRUE(messages.texts.empty());
  }
}

TEST(CarpetFileTest, AProjectWithoutDeliveriesLoadsWithAnEmptyDeliveryTable) {
  CollectedMessages messages;
  const std::optional<CarpetProject> project =
      ReadCarpetText(OneCarpetFile("12,5", "<Deliverys/>"), "M.cdf", messages);
  ASSERT_TRUE(project.has_value());
  // A project without deliveries gives an empty delivery table rather than an error.
  EXPECT_TRUE(DeliveryTable(*project).empty());
  // Without a delivery to total nothing is read again: "12,5" stays unreadable.
  EXPECT_EQ(project->Plates[0].Layers[0].Carpets[0].TotWeightkg, std::nullopt);
}

class CarpetFileRefusalTest : public ::testing::Test {
 protected:
  // An empty path means the scratch folder could not be made, and the assertion stops the test
  // before any file is written.
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }

  std::string Write(const std::string& name, const std::string& text) const {
    return folder_.Write(name, text);
  }

  test::ScratchFolder folder_;
  // dir_ is set from folder_, which works only because folder_ is declared first and so is built
  // first. Swapping the two members would read a folder that is not built yet.
  const fs::path dir_ = folder_.Path();
};

TEST_F(CarpetFileRefusalTest, FilesThatAreNoCarpetFilesAreRefusedWithAMessage) {
  struct Case {
    std::string path;
    std::string message;
  };
  // Plain text, an empty file and cut-off XML all fail to parse. A well-formed document with the
  // wrong root is refused with both root names. A missing path and a directory both fail when
  // read.
  const std::vector<Case> cases = {
      {Write("text.cdf", "Mattor, inte XML"), "går inte att läsa som XML"},
      {Write("empty.cdf", ""), "går inte att läsa som XML"},
      {Write("cut.cdf", "<Project><Plates><Plate>"), "går inte att läsa som XML"},
      {Write("koltra.cdf", "<?xml version=\"1.0\"?><B2aDocument/>"),
       "börjar med <B2aDocument> i stället för <Project>"},
      {(dir_ / "missing.cdf").string(), "Kan inte läsa filen"},
      {dir_.string(), "Kan inte läsa filen"},
  };
  for (const Case& c : cases) {
    CollectedMessages messages;
    EXPECT_FALSE(LoadCarpetFile(c.path, messages).has_value()) << c.path;
    // Each refusal gives exactly one message.
    ASSERT_EQ(messages.texts.size(), 1u) << c.path;
    EXPECT_NE(messages.texts[0].find(c.message), std::string::npos) << messages.texts[0];
  }
}

TEST_F(CarpetFileRefusalTest, BrokenValuesLeaveTheirFieldsEmpty) {
  // NrPlates is no integer, NrItems is an empty element, and CarpetIDIdentical is no number.
  const std::string path = Write("broken.cdf",
                                 "<Project><Plates><Plate><NrPlates>två</NrPlates><Layers><Layer>"
                                 "<Carpets><Carpet><CarpetNo>Ö1</CarpetNo><NrItems/>"
                                 "<CarpetIDIdentical>x</CarpetIDIdentical></Carpet></Carpets>"
                                 "</Layer></Layers></Plate></Plates></Project>");
  CollectedMessages messages;
  const std::optional<CarpetProject> project = LoadCarpetFile(path, messages);
  ASSERT_TRUE(project.has_value());
  const Plate& plate = project->Plates[0];
  EXPECT_EQ(plate.NrPlates, std::nullopt);
  const Carpet& carpet = plate.Layers[0].Carpets[0];
  // The literal is split so that the hex escape ends after D6. Written as one literal, "\xD61"
  // would take the 1 as a further hex digit.
  EXPECT_EQ(carpet.CarpetNo,
            "\xD6"
            "1");
  EXPECT_EQ(carpet.NrItems, std::nullopt);
  // An unreadable CarpetIDIdentical falls back to 0, just as a missing one does.
  EXPECT_EQ(carpet.CarpetIDIdentical, 0);
}

}  // namespace
}  // namespace koltra
