// The IFC model of the exported bars, read as text: one entity a line, every reference
// to an entity that is there, every GlobalId once and the same on the next export; each
// bar's type with its code, parameters and a centre line as long as its cut length; the
// document's texts escaped; rows that cannot be modelled named, not written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../GeneratedDocument.h"
#include "../output/ComputedDemo.h"
#include "core/ScheduleRecords.h"
#include "document/PageHandler.h"
#include "ifc/IfcExport.h"
#include "output/ExportRows.h"

namespace koltra {
namespace {

using Fields = std::vector<std::pair<int, std::string_view>>;

// Applies each (field number, text) pair in order through SetRowField, so a number given twice
// keeps its last text; the tests use 1 code, 2 mark, 3 grade, 6 count, 7 diameter, 10 and 11 legs,
// and 20 angle.
ScheduleRow RowOf(const Fields& fields) {
  ScheduleRow row;
  for (const auto& field : fields) SetRowField(row, field.first, field.second);
  return row;
}

// Page positions are 1-based, so a handler with three pages gives {1, 2, 3}, and an empty handler
// gives an empty list.
std::vector<int> AllPositions(const PageHandler& pages) {
  std::vector<int> positions;
  for (int position = 1; position <= pages.PageCount(); ++position) positions.push_back(position);
  return positions;
}

// The entities of a data section by number: "IFCNAME(attributes)".
std::map<int, std::string> Entities(const std::string& data) {
  // Keyed by entity number, so iteration runs in ascending number order whatever order the lines
  // came in; a repeated number keeps its last line.
  std::map<int, std::string> entities;
  std::istringstream lines(data);
  // Group 2 keeps the name with its parenthesised attributes but drops the trailing ';'. Any line
  // that is not exactly one entity, including a blank line, fails the match.
  const std::regex entity(R"(^#([0-9]+)=([A-Z0-9]+\(.*\));$)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    // A line that fails the match is reported and then skipped, so the other checks still run on
    // the rest.
    EXPECT_TRUE(std::regex_match(line, match, entity)) << line;
    if (!match.empty()) entities[std::stoi(match[1])] = match[2];
  }
  return entities;
}

// Matching on type plus "(" keeps a search for IFCREINFORCINGBAR from also counting
// IFCREINFORCINGBARTYPE entities.
std::vector<std::string> OfType(const std::map<int, std::string>& entities,
                                const std::string& type) {
  std::vector<std::string> found;
  for (const auto& entity : entities)
    if (entity.second.starts_with(type + "(")) found.push_back(entity.second);
  return found;
}

// Checks the rules every model keeps and answers its entities.
std::map<int, std::string> ExpectWellFormed(const IfcModel& model) {
  // Returns the entities even after failed expectations, so callers can keep checking counts and
  // texts.
  const std::map<int, std::string> entities = Entities(model.Data);
  // Numbered from 1 without gaps, every reference to one of them (outside strings).
  int expected = 1;
  // The map is sorted, so the keys 1, 2, 4 fail at the third entity, where 3 is expected.
  for (const auto& entity : entities) EXPECT_EQ(entity.first, expected++);
  std::set<std::string> ids;
  const std::regex reference("#([0-9]+)");
  const std::regex globalId(R"(^IFC[A-Z0-9]+\('([0-9A-Za-z_$]{22})',)");
  for (const auto& entity : entities) {
    // Blanks every quoted string so a '#' inside a name or description is not taken for a
    // reference. A doubled quote such as ''B'' splits into two empty strings, which the same
    // pattern also handles.
    const std::string unquoted = std::regex_replace(entity.second, std::regex("'[^']*'"), "''");
    for (std::sregex_iterator it(unquoted.begin(), unquoted.end(), reference), end; it != end;
         ++it) {
      EXPECT_TRUE(entities.contains(std::stoi((*it)[1]))) << entity.second;
    }
    std::smatch match;
    if (std::regex_search(entity.second, match, globalId)) {
      // A GlobalId is 128 bits written in 22 base-64 characters, so its first character carries
      // only two bits and must be 0 to 3.
      EXPECT_TRUE(std::string("0123").find(match[1].str()[0]) != std::string::npos);
      EXPECT_TRUE(ids.insert(match[1]).second) << "GlobalId twice: " << entity.second;
    }
  }
  // A fixed file name and timestamp are passed so the header can be compared literally. The checks
  // pin the STEP framing: the header, the IFC4 schema, DATA opening with #1, and the last entity's
  // ';' directly before ENDSEC.
  const std::string text = IfcFileText(model, {"a.ifc", "2026-01-31T12:00:00"});
  EXPECT_TRUE(text.starts_with("ISO-10303-21;\nHEADER;\n"));
  EXPECT_NE(text.find("FILE_NAME('a.ifc','2026-01-31T12:00:00',"), std::string::npos);
  EXPECT_NE(text.find("FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n#1="), std::string::npos);
  EXPECT_TRUE(text.ends_with(";\nENDSEC;\nEND-ISO-10303-21;\n"));
  return entities;
}

class IfcDemo : public test::ComputedDemo {};

TEST_F(IfcDemo, OneBarAndOneTypePerExportedBarInItsPagesAssembly) {
  const std::vector<int> positions = AllPositions(pages);
  const ExportRows rows = CollectBarRows(pages, positions);
  const IfcModel model = BuildIfcModel(pages, positions);
  EXPECT_TRUE(model.Problems.empty()) << ProblemLines(model.Problems);
  // ASSERT rather than EXPECT, because every count below is compared against the same number of
  // rows.
  ASSERT_EQ(model.Bars, static_cast<int>(rows.Rows.size()));
  const std::map<int, std::string> entities = ExpectWellFormed(model);
  EXPECT_EQ(OfType(entities, "IFCREINFORCINGBAR").size(), rows.Rows.size());
  EXPECT_EQ(OfType(entities, "IFCREINFORCINGBARTYPE").size(), rows.Rows.size());
  EXPECT_EQ(OfType(entities, "IFCSWEPTDISKSOLID").size(), rows.Rows.size());
  EXPECT_EQ(OfType(entities, "IFCPROJECT").size(), 1u);
  EXPECT_EQ(OfType(entities, "IFCBUILDINGSTOREY").size(), 1u);
  std::set<std::string> pageNumbers;
  // One assembly per distinct page number. Two pages with the same FortNo would be counted once
  // here.
  for (const ExportRow& row : rows.Rows) pageNumbers.insert(row.FortNo);
  const std::vector<std::string> assemblies = OfType(entities, "IFCELEMENTASSEMBLY");
  ASSERT_EQ(assemblies.size(), pageNumbers.size());
  for (const std::string& assembly : assemblies) {
    // The name follows the GlobalId and an unset owner history. For
    // IFCELEMENTASSEMBLY('…',$,'P1',…) the text after ",$,'" is "P1',…", and cutting at the next
    // quote leaves P1.
    const std::string name = assembly.substr(assembly.find(",$,'") + 4);
    EXPECT_TRUE(pageNumbers.contains(name.substr(0, name.find('\'')))) << assembly;
  }
  // Millimetres, kilograms and degrees.
  const std::string units = OfType(entities, "IFCUNITASSIGNMENT").at(0);
  // These are searched in the whole data section, not only inside the unit assignment.
  EXPECT_NE(model.Data.find("IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)"), std::string::npos);
  EXPECT_NE(model.Data.find("IFCSIUNIT(*,.MASSUNIT.,.KILO.,.GRAM.)"), std::string::npos);
  EXPECT_NE(model.Data.find(".PLANEANGLEUNIT.,'DEGREE',"), std::string::npos);
}

TEST_F(IfcDemo, TheSameBarsKeepTheirGlobalIdsOnTheNextExport) {
  const IfcModel first = BuildIfcModel(pages, {1, 2, 3});
  // Two exports of the same pages must match byte for byte, so no counter, clock or random source
  // may reach the ids or the entity order.
  EXPECT_EQ(BuildIfcModel(pages, {1, 2, 3}).Data, first.Data);
  // Exported alone, a page's bars are still the same objects of the model.
  const IfcModel alone = BuildIfcModel(pages, {2});
  const std::regex barId(R"(IFCREINFORCINGBAR\('([^']{22})')");
  std::set<std::string> all;
  for (std::sregex_iterator it(first.Data.begin(), first.Data.end(), barId), end; it != end; ++it)
    all.insert((*it)[1]);
  int found = 0;
  for (std::sregex_iterator it(alone.Data.begin(), alone.Data.end(), barId), end; it != end; ++it) {
    EXPECT_TRUE(all.contains((*it)[1]));
    ++found;
  }
  // Without this, a page with no bars would pass the loop above without checking anything.
  EXPECT_GT(found, 0);
}

// The centre line follows the legs and bends of the bar: its length is the cut length
// within 1 %, for every bar of the demo and of generated documents.
void ExpectCentreLinesAsLongAsCutLengths(const ExportRows& rows) {
  // Counts the bars whose centre line has an arc, so the run fails if no bent bar was ever
  // checked.
  int bent = 0;
  for (const ExportRow& row : rows.Rows) {
    SCOPED_TRACE(row.Record);
    CentreLine line;
    ASSERT_TRUE(BarCentreLine(row, line));
    // The tolerance is 1 % of the bar's own cut length, so a 1440 mm bar may differ by up to 14.4
    // mm.
    EXPECT_NEAR(line.Length, row.Bar.CutLength, 0.01 * row.Bar.CutLength);
    const bool arcs = std::any_of(line.Segments.begin(), line.Segments.end(),
                                  [](const CentreLine::Segment& s) { return s.Arc; });
    // Each segment's first point must equal the previous segment's last point exactly, with no
    // tolerance; a gap or a rounding difference fails.
    if (arcs) ++bent;
    // Segments follow each other: each starts where the one before ended.
    for (std::size_t i = 1; i < line.Segments.size(); ++i)
      EXPECT_EQ(line.Segments[i].Points.front(), line.Segments[i - 1].Points.back());
  }
  EXPECT_GT(bent, 0);
}

TEST_F(IfcDemo, CentreLinesAreAsLongAsTheCutLengths) {
  ExpectCentreLinesAsLongAsCutLengths(CollectBarRows(pages, AllPositions(pages)));
}

TEST(IfcGenerated, CentreLinesAreAsLongAsTheCutLengths) {
  // Fixed seeds keep the generated documents, and any failure, reproducible; SCOPED_TRACE names
  // the seed that failed.
  for (std::uint32_t seed : {7u, 30u, 2024u}) {
    SCOPED_TRACE(seed);
    PageHandler pages;
    test::DocumentGenerator generator(seed);
    for (int number = 1; number <= 40; ++number)
      pages.AddPage(generator.Page(number), false, false);
    // The rows and the model are both taken after recalculation, so they describe the same
    // computed state.
    pages.RecalcAllPages(false);
    const ExportRows rows = CollectBarRows(pages, AllPositions(pages));
    ExpectCentreLinesAsLongAsCutLengths(rows);
    const IfcModel model = BuildIfcModel(pages, AllPositions(pages));
    // Every collected row must become a bar, which means the generator produced no row that fails
    // to model.
    EXPECT_EQ(model.Bars, static_cast<int>(rows.Rows.size()));
    ExpectWellFormed(model);
  }
}

// Builds a single page P1 from the given rows and exports only position 1. A second Export in one
// test would add another page that is never exported.
class IfcPage : public ::testing::Test {
 protected:
  IfcModel Export(const std::vector<std::pair<int, ScheduleRow>>& rows) {
    SchedulePage page;
    page.FortNo = "P1";
    page.ProjectNo = "4711";
    page.ObjectRow1 = "Bro \xF6ver \xE5n";  // Windows-1252, as pages hold it
    page.ObjectRow2 = "Etapp 'B'";
    for (const auto& [index, row] : rows) page.Row(index) = row;
    pages.AddPage(page, false, false);
    pages.RecalcAllPages(false);
    // Keeps the collected rows so a test can compare the model with values computed by the export
    // code, such as a bar's weight.
    exported = CollectBarRows(pages, {1});
    return BuildIfcModel(pages, {1});
  }
  PageHandler pages;
  ExportRows exported;
};

TEST_F(IfcPage, TypesCarryTheCodeItsMeasuresAndTheBarsSize) {
  struct Case {
    Fields fields;
    const char* type;  // from the representation maps on
  };
  const std::vector<Case> cases = {
      // A straight bar: its length.
      {{{1, "A"}, {2, "1"}, {3, "K500C-T"}, {6, "10"}, {7, "12"}, {10, "6000"}},
       ",$,$,.NOTDEFINED.,12.,113.09733552923255,6000.,$,'A',(IFCLENGTHMEASURE(6000.)))"},
      {{{1, "B"}, {2, "2"}, {3, "K500C-T"}, {6, "4"}, {7, "12"}, {10, "1000"}, {11, "500"}},
       // The bend radius the bar is bent with is one of its measures too.
       ",$,$,.NOTDEFINED.,12.,113.09733552923255,1440.,$,'B',"
       "(IFCLENGTHMEASURE(1000.),IFCLENGTHMEASURE(500.),IFCLENGTHMEASURE(100.)))"},
      // An angle is a plane angle, in the project's degrees.
      {{{1, "D"},
        {2, "3"},
        {3, "K500C-T"},
        {6, "2"},
        {7, "16"},
        {10, "1200"},
        {11, "800"},
        {20, "60"}},
       ",$,$,.NOTDEFINED.,16.,201.06192982974676,"},
  };
  std::vector<std::pair<int, ScheduleRow>> rows;
  // Case i is placed in row i + 1. The types come back in entity-number order, and the loop below
  // relies on that order following the rows.
  for (std::size_t i = 0; i < cases.size(); ++i)
    rows.emplace_back(static_cast<int>(i) + 1, RowOf(cases[i].fields));
  const IfcModel model = Export(rows);
  // Three rows, three bars; if one fails, the problem lines say which. The area is πd²/4: 36π ≈
  // 113.097 for 12 mm and 64π ≈ 201.062 for 16 mm.
  ASSERT_EQ(model.Bars, 3) << ProblemLines(model.Problems);
  const std::vector<std::string> types = OfType(Entities(model.Data), "IFCREINFORCINGBARTYPE");
  ASSERT_EQ(types.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_NE(types[i].find(cases[i].type), std::string::npos) << types[i];
  // The two legs come first as lengths, then the 60 from field 20 as a plane angle.
  EXPECT_NE(types[2].find("'D',(IFCLENGTHMEASURE(1200.),IFCLENGTHMEASURE(800.),"
                          "IFCPLANEANGLEMEASURE(60.)"),
            std::string::npos)
      << types[2];
}

TEST_F(IfcPage, BarsCarryMarkGradeAndQuantities) {
  const IfcModel model = Export({{3, RowOf({{1, "B"},
                                            {2, "12a"},
                                            {3, "K500C-T"},
                                            {6, "4"},
                                            {7, "12"},
                                            {10, "1000"},
                                            {11, "500"}})}});
  ASSERT_EQ(model.Bars, 1);
  const std::map<int, std::string> entities = ExpectWellFormed(model);
  const std::string bar = OfType(entities, "IFCREINFORCINGBAR").at(0);
  EXPECT_NE(bar.find(",$,'12a','F\\X2\\00F6\\X0\\rteckning P1, rad 3',$,#"), std::string::npos)
      << bar;
  EXPECT_TRUE(bar.ends_with(",'12a','K500C-T',$,$,$,.NOTDEFINED.,$)")) << bar;
  // Four bars of 1.279 kg.
  EXPECT_NE(model.Data.find("IFCQUANTITYCOUNT('Count',"), std::string::npos);
  // Field 6 gave the count 4, written as a real.
  EXPECT_NE(model.Data.find(",$,4.,$)"), std::string::npos);
  // The length quantity is the per-bar cut length, the same 1440 as the type's bar length in the B
  // case above.
  EXPECT_NE(model.Data.find("IFCQUANTITYLENGTH('Length','klippl\\X2\\00E4\\X0\\ngd per "
                            "st\\X2\\00E5\\X0\\ng',$,1440.,$)"),
            std::string::npos);
  // The lambda lets the match be held const after searching. The match points into model.Data,
  // which outlives it.
  const std::smatch weight = [&] {
    std::smatch match;
    std::regex_search(model.Data, match,
                      std::regex(R"(IFCQUANTITYWEIGHT\('Weight',[^,]*,\$,([0-9.]+),)"));
    return match;
  }();
  ASSERT_FALSE(weight.empty());
  // A tolerance of 1e-9 requires the written weight to carry the full double precision of four
  // times the per-bar weight.
  EXPECT_NEAR(std::stod(weight[1]), 4 * exported.Rows.at(0).Bar.Weight, 1e-9);
  EXPECT_EQ(
      OfType(entities, "IFCELEMENTQUANTITY").at(0).find("'Qto_ReinforcingElementBaseQuantities'") !=
          std::string::npos,
      true);
  // The grade is the type's material too.
  EXPECT_NE(model.Data.find("IFCMATERIAL('K500C-T',$,'steel')"), std::string::npos);
}

TEST_F(IfcPage, TheProjectIsNamedByTheDocumentsTextsEscaped) {
  const IfcModel model = Export(
      {{1, RowOf({{1, "A"}, {2, "1"}, {3, "K500C-T"}, {6, "10"}, {7, "12"}, {10, "6000"}})}});
  const std::string project = OfType(Entities(model.Data), "IFCPROJECT").at(0);
  // The project's name is the ProjectNo 4711. Its long name joins ObjectRow1 and ObjectRow2 with
  // ", ", escaping each non-ASCII byte and doubling each quote, so 'B' is written ''B''.
  EXPECT_NE(project.find(",$,'4711',$,$,'Bro \\X2\\00F6\\X0\\ver \\X2\\00E5\\X0\\n, Etapp ''B''',"),
            std::string::npos)
      << project;
}

TEST_F(IfcPage, RowsNotComputedAreNamedAndWithoutBarsThereIsNoModel) {
  // B without its second leg cannot be computed.
  const IfcModel model =
      Export({{2, RowOf({{1, "B"}, {2, "7"}, {3, "K500C-T"}, {6, "4"}, {7, "12"}, {10, "1000"}})},
              {4, RowOf({{10, "Skarv"}, {11, "600"}})}});
  EXPECT_EQ(model.Bars, 0);
  // With no bars, nothing at all is written, not even the project or units. The problem line gives
  // the page, the row index and the mark from field 2.
  EXPECT_TRUE(model.Data.empty());
  EXPECT_EQ(ProblemLines(model.Problems), "Sida P1, rad 2, littera 7: inte beräknad\n");
}

}  // namespace
}  // namespace koltra
