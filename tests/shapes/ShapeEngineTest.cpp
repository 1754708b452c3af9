// The shape engine on whole rows: reading, radius and hooks, validation messages,
// minimum dimensions, derived measures, cut length, weight and warnings.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/ScheduleRecords.h"
#include "core/SteelCatalogue.h"
#include "core/TextPadding.h"
#include "shapes/EngineRow.h"
#include "shapes/ShapeEngine.h"

namespace koltra {
namespace {

using Fields = std::map<int, std::string>;

EngineRowText RowOf(const Fields& fields) {
  EngineRowText row;
  for (const auto& [no, text] : fields) row.Item(no) = text;
  return row;
}

// A bar of K500C-T Ø12 with the given shape fields.
Fields Bar12(Fields fields) {
  fields.emplace(kFieldLitt, "1");
  fields.emplace(kFieldStlSort, "K500C-T");
  fields.emplace(kFieldDim, "12");
  return fields;
}

struct EngineRun {
  EngineRow result;
  MessageLines messages;
  bool fatal = false;
  bool computed = false;
  int cut_length = 0;
  bool too_wide = false;
};

EngineRun RunEngine(const Fields& fields, bool enforceMinimum = true, bool lorryCheck = true) {
  EngineRun run;
  EngineRow total;
  EXPECT_TRUE(total.LoadRow(RowOf(fields)));
  ShapeEngine handle(BarData());
  handle.LorryCheck = lorryCheck;
  handle.Prepare(total, true);
  handle.Validate(total, run.messages, run.fatal);
  if (!run.fatal) run.computed = handle.Compute(run.messages, enforceMinimum);
  handle.GetResult(run.result);
  run.cut_length = handle.CutLengthValue;
  run.too_wide = handle.TooWide;
  return run;
}

bool HasLine(const MessageLines& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line == text) return true;
  }
  return false;
}

TEST(BendDeductionTest, WorkedValues) {
  EXPECT_EQ(BendDeduction(90, 24, 12), -25);
  EXPECT_EQ(BendDeduction(180, 24, 12), 22);
  EXPECT_EQ(BendDeduction(0, 24, 12), 0);
  // The angle is taken modulo 256 keeping its sign: a derived angle of -1 is a
  // negligible bend, not a sharp return of 255 degrees.
  EXPECT_EQ(BendDeduction(-1, 24, 12), 0);
  EXPECT_EQ(BendDeduction(-90, 24, 12), 25);
  EXPECT_EQ(BendDeduction(256 + 90, 24, 12), -25);
}

TEST(LoadRowTest, CodesMarksAndReferenceValues) {
  EngineRow total;
  ASSERT_TRUE(total.LoadRow(RowOf({{kFieldType, "ALG"}, {kFieldLength, "6000"}})));
  EXPECT_EQ(total.Geometry.Code, "A");
  EXPECT_TRUE(total.StockFlag);
  EXPECT_EQ(total.Geometry.A, 6000);

  ASSERT_TRUE(total.LoadRow(RowOf({{kFieldType, "EXL"}})));
  EXPECT_EQ(total.Geometry.Code, "EX");
  EXPECT_TRUE(total.StockFlag);

  ASSERT_TRUE(total.LoadRow(RowOf({{kFieldLength, "1200"}})));
  EXPECT_EQ(total.Geometry.Code, "A");
  EXPECT_EQ(total.Geometry.A, 1200);
  EXPECT_EQ(total.MarkText, "*****");

  ASSERT_TRUE(total.LoadRow(
      RowOf({{kFieldType, "C"}, {kFieldLitt, "12a"}, {kFieldC, "(250)"}, {kFieldDim, "x"}})));
  EXPECT_EQ(total.Geometry.C, 250);
  EXPECT_FALSE(total.Given[kTokC]);
  EXPECT_TRUE(total.Given[kTokB]);
  EXPECT_EQ(total.MarkNo, -1);
  EXPECT_EQ(total.MarkText, "12a");
  EXPECT_EQ(total.Geometry.Diameter, -1);
  EXPECT_EQ(total.FieldText(kTokC), "(250)");

  ASSERT_TRUE(total.LoadRow(RowOf({{kFieldType, "FL"}, {kFieldLength, "12m"}})));
  EXPECT_EQ(total.CutLength, 12);

  ASSERT_TRUE(total.LoadRow(RowOf({{kFieldType, "B"}, {kFieldB, "b+"}, {kFieldD, "c+d"}})));
  EXPECT_EQ(total.Geometry.SumNote1, "b+c");
  EXPECT_EQ(total.Geometry.SumNote2, "c+d");

  // A note with blanks around it is one; a lone letter, "+" or "g+" is none.
  ASSERT_TRUE(total.LoadRow(RowOf(
      {{kFieldType, "B"}, {kFieldC, "c"}, {kFieldD, "+"}, {kFieldE, "g+"}, {kFieldF, " e+ "}})));
  EXPECT_EQ(total.Geometry.SumNote1, "e+f");
  EXPECT_EQ(total.Geometry.SumNote2, "");
}

// Clear resets the bar member by member: every member set, it must give a new bar.
TEST(LoadRowTest, AClearedBarIsANewBar) {
  EngineRow bar;
  ShapeMeasures& g = bar.Geometry;
  g.Code = "EX";
  g.Diameter = 12;
  g.End1 = 'L';
  g.End2 = 'M';
  g.A = g.B = g.C = g.D = g.E = g.F = g.G = 100;
  g.X = g.Y = 200;
  g.V = g.S = g.T = g.U = 45;
  g.Radius = 48;
  g.RadiusText = "48";
  g.HookRadius = 24;
  g.HookLength = 110;
  g.SumNote1 = "b+c";
  g.SumNote2 = "d+e";
  g.BoxWidth = 300;
  g.BoxLength = 400;
  bar.MarkText = "12a";
  bar.Grade = "B500B";
  bar.MarkNo = 12;
  bar.MarkSub = 1;
  bar.CutLength = 1500;
  bar.Weight = 1.5;
  bar.Given.fill(false);
  bar.RadiusKind = kRadiusWritten;
  bar.StockFlag = true;
  bar.Clear();
  EXPECT_TRUE(bar == EngineRow());
}

TEST(PrepareTest, RadiusKindsFromTheRColumn) {
  struct Case {
    const char* r_text;
    int kind;
    int radius;
  };
  const Case cases[] = {
      {"BYG", kRadiusStirrup, 24},
      {"B", kRadiusStirrup, 24},
      {"", kRadiusComputed, 100},  // 90 degree bends of K500C-T Ø12 in the default concrete
      {"FIN", kRadiusComputed, 100},
      {"64", kRadiusWritten, 64},
      // The words in any letter case and with blanks around them; other words are no
      // radius and leave it computed.
      {" byg ", kRadiusStirrup, 24},
      {"By", kRadiusStirrup, 24},
      {"fi", kRadiusComputed, 100},
      {"BYGG", kRadiusComputed, 100},
      {"6a", kRadiusComputed, 100},
  };
  for (const Case& c : cases) {
    EngineRun run = RunEngine(
        Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldR, c.r_text}}));
    EXPECT_EQ(run.result.RadiusKind, c.kind) << c.r_text;
    EXPECT_EQ(run.result.Geometry.Radius, c.radius) << c.r_text;
  }
}

TEST(ValidateTest, FatalMessages) {
  struct Case {
    Fields fields;
    std::string message;
  };
  const Case cases[] = {
      {Bar12({{kFieldType, "QQ"}, {kFieldA, "100"}}), "Typen QQ existerar inte som standard"},
      {Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "0"}, {kFieldR, "24"}}),
       "02 Ej tillåtet sätta detta delmått (b) till 0"},
      {Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "-50"}, {kFieldR, "24"}}),
       "02 Ej tillåtet sätta detta delmått (b) till 0"},
      {{{kFieldType, "B"},
        {kFieldStlSort, "K500C-T"},
        {kFieldDim, "13"},
        {kFieldA, "1000"},
        {kFieldB, "500"}},
       "Kombinationen K500C-T och 13 (dimension) existerar ej"},
      {{{kFieldType, "B"},
        {kFieldStlSort, "K500C-T"},
        {kFieldDim, "x"},
        {kFieldA, "1000"},
        {kFieldB, "500"}},
       "Kombinationen K500C-T och  (dimension) existerar ej"},  // a blank, never -1
      {{{kFieldType, "B"},
        {kFieldStlSort, "K500C-T"},
        {kFieldDim, "1234567"},
        {kFieldA, "1000"},
        {kFieldB, "500"}},
       "Kombinationen K500C-T och 1.23457e+06 (dimension) existerar ej"},  // six digits
      {Bar12({{kFieldType, "U"},
              {kFieldA, "300"},
              {kFieldB, "200"},
              {kFieldC, "300"},
              {kFieldX, "300"},
              {kFieldY, "400"}}),
       "För U gäller: x > a, y > c - för V: x > a"},
      {Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldEnd1, "Q"}}),
       "Ogiltiga ändbeteckningar angivna"},
      {Bar12({{kFieldType, "D"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldV, "120"}}),
       "Ogiltig bockningsvinkel angiven (v=120)"},
      {Bar12({{kFieldType, "E"},
              {kFieldA, "1000"},
              {kFieldB, "500"},
              {kFieldC, "500"},
              {kFieldV, "200"},
              {kFieldU, "30"}}),
       "Ogiltig bockningsvinkel angiven (v=200)"},
      {Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldR, "20"}}),
       "Minimiradien är 24 !"},
  };
  for (const Case& c : cases) {
    EngineRun run = RunEngine(c.fields);
    EXPECT_TRUE(run.fatal) << c.message;
    EXPECT_TRUE(HasLine(run.messages, c.message))
        << c.message << " / got: " << (run.messages.empty() ? "" : run.messages[0]);
  }
}

TEST(ValidateTest, AcceptedRows) {
  const Fields rows[] = {
      Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldEnd1, "G"}}),
      Bar12({{kFieldType, "L"},
             {kFieldA, "200"},
             {kFieldB, "300"},
             {kFieldC, "300"},
             {kFieldD, "300"},
             {kFieldE, "300"},
             {kFieldF, "0"},
             {kFieldR, "24"}}),
      Bar12({{kFieldType, "V"},
             {kFieldA, "200"},
             {kFieldB, "300"},
             {kFieldX, "400"},
             {kFieldY, "100"}}),
      Bar12({{kFieldType, "BA"}, {kFieldA, "1000"}, {kFieldB, "500"}}),
  };
  for (const Fields& fields : rows) {
    EngineRun run = RunEngine(fields);
    EXPECT_FALSE(run.fatal) << (run.messages.empty() ? "" : run.messages[0]);
  }
}

TEST(CutLengthTest, WorkedValues) {
  struct Case {
    const char* what;
    Fields fields;
    int cut_length;
  };
  const Case cases[] = {
      {"straight A keeps its length", Bar12({{kFieldType, "A"}, {kFieldA, "6005"}}), 6005},
      {"B 1000/500 R24",
       Bar12({{kFieldType, "B"}, {kFieldA, "1000"}, {kFieldB, "500"}, {kFieldR, "24"}}), 1470},
      {"B with a hook at end 1",
       Bar12({{kFieldType, "B"},
              {kFieldA, "1000"},
              {kFieldB, "500"},
              {kFieldR, "24"},
              {kFieldEnd1, "L"}}),
       1600},
      {"L with f = 0 counts four bends",
       Bar12({{kFieldType, "L"},
              {kFieldA, "200"},
              {kFieldB, "300"},
              {kFieldC, "300"},
              {kFieldD, "300"},
              {kFieldE, "300"},
              {kFieldF, "0"},
              {kFieldR, "24"}}),
       1300},  // 1400 - 4 x 25
      {"FL in metres", Bar12({{kFieldType, "FL"}, {kFieldLength, "12m"}}), 12000},
  };
  for (const Case& c : cases) {
    EngineRun run = RunEngine(c.fields);
    ASSERT_TRUE(run.computed) << c.what;
    EXPECT_EQ(run.cut_length, c.cut_length) << c.what;
  }
  EngineRun straight = RunEngine(Bar12({{kFieldType, "A"}, {kFieldA, "6000"}}));
  EXPECT_NEAR(straight.result.Weight, 0.888 * 6, 1e-5);
}

TEST(CutLengthTest, FlWritesMetresBack) {
  EngineRun run = RunEngine(Bar12({{kFieldType, "FL"}, {kFieldLength, "20m"}}));
  EXPECT_EQ(run.cut_length, 20000);
  EXPECT_TRUE(run.messages.empty());  // no 18 m warning for length goods
  EngineRowText row;
  run.result.StoreRow(row);
  EXPECT_EQ(row.Item(kFieldLength), "20m");
}

TEST(CutLengthTest, EighteenMetreWarning) {
  EngineRun long_bar = RunEngine(Bar12({{kFieldType, "A"}, {kFieldA, "18010"}}));
  EXPECT_TRUE(HasLine(long_bar.messages, "Klipplängden är för lång jämfört med vad som normalt"));
  EXPECT_TRUE(HasLine(long_bar.messages, "accepteras (max 18m). Gör om, ifall du inte är säker"));
  EXPECT_TRUE(HasLine(long_bar.messages, "på vad du gör."));
  EngineRun limit = RunEngine(Bar12({{kFieldType, "A"}, {kFieldA, "18000"}}));
  EXPECT_TRUE(limit.messages.empty());
}

TEST(CutLengthTest, LorryWarningOnlyWhenChecked) {
  // An open square of 2600 mm sides is 2600 wide whichever way it lies on the lorry.
  Fields wide = Bar12({{kFieldType, "K"},
                       {kFieldA, "2600"},
                       {kFieldB, "2600"},
                       {kFieldC, "2600"},
                       {kFieldD, "2600"},
                       {kFieldR, "24"}});
  EngineRun edited = RunEngine(wide, true, true);
  EXPECT_TRUE(edited.too_wide);
  EXPECT_TRUE(HasLine(edited.messages, "Vid ev lastbilstransport: minimibredden på"));
  EXPECT_TRUE(HasLine(edited.messages, "detta järn överskrider normal flakbredd = 2.5m."));
  EngineRun opened = RunEngine(wide, true, false);
  EXPECT_FALSE(opened.too_wide);
  EXPECT_TRUE(opened.messages.empty());
  EXPECT_GT(opened.result.Geometry.BoxWidth, 2500);
}

TEST(MinimumTest, RaisesShortPartsAndReports) {
  Fields short_leg = Bar12({{kFieldType, "B"}, {kFieldA, "60"}, {kFieldB, "500"}, {kFieldR, "24"}});
  EngineRun enforced = RunEngine(short_leg, true);
  ASSERT_TRUE(enforced.computed);
  EXPECT_EQ(enforced.result.Geometry.A, 85);
  ASSERT_GE(enforced.messages.size(), 5u);
  EXPECT_EQ(enforced.messages[0].rfind("  Före: [B]", 0), 0u);
  EXPECT_EQ(enforced.messages[1].rfind(" Efter: [B]", 0), 0u);
  EXPECT_EQ(enforced.messages[2],
            "Korrektion av följande delmått har gjorts pga att detta (dessa) ej");
  EXPECT_EQ(enforced.messages[4], ">>>  a  <<<");
  // A row without a mark shows the blank it has, not the marker of a mark that is no number.
  Fields unmarked = short_leg;
  unmarked[kFieldLitt] = "";
  EngineRun blank = RunEngine(unmarked, true);
  ASSERT_FALSE(blank.messages.empty());
  EXPECT_EQ(blank.messages[0].rfind("  Före: [B][ ][K500C-T][12]", 0), 0u) << blank.messages[0];
  // Without the rule only the room for the bend is kept: radius + Ø.
  EngineRun relaxed = RunEngine(short_leg, false);
  EXPECT_EQ(relaxed.result.Geometry.A, 60);
}

// The first part of the outline and the part before its end are end parts; every part
// between two bends takes the inner-part minimum, also when it is named a (N, U).
TEST(MinimumTest, PartsBetweenTwoBendsTakeTheInnerMinimum) {
  struct Case {
    const char* what;
    Fields fields;
    int a;
    int cut_length;
    double weight;
    const char* letters;
  };
  const Case cases[] = {
      {"N: the second a lies between two bends",
       Bar12({{kFieldType, "N"},
              {kFieldEnd1, "L"},
              {kFieldEnd2, "L"},
              {kFieldA, "224"},
              {kFieldB, "1680"},
              {kFieldR, "100"}}),
       261, 4130, 3.6674, ">>>  a  <<<"},
      {"U: the inner a lies between two v bends",
       {{kFieldType, "U"},
        {kFieldLitt, "1"},
        {kFieldStlSort, "K500C-T"},
        {kFieldDim, "16"},
        {kFieldEnd1, "L"},
        {kFieldEnd2, "L"},
        {kFieldA, "220"},
        {kFieldB, "284"},
        {kFieldC, "2250"},
        {kFieldX, "786"},
        {kFieldY, "2293"},
        {kFieldR, "125"}},
       323,
       6720,
       0.0,
       ">>>  a, b  <<<"},
  };
  for (const Case& c : cases) {
    EngineRun run = RunEngine(c.fields, true);
    ASSERT_TRUE(run.computed) << c.what;
    EXPECT_EQ(run.result.Geometry.A, c.a) << c.what;
    EXPECT_EQ(run.cut_length, c.cut_length) << c.what;
    if (c.weight > 0) {
      EXPECT_NEAR(run.result.Weight, c.weight, 1e-4) << c.what;
    }
    EXPECT_TRUE(HasLine(run.messages, c.letters)) << c.what;
  }
}

TEST(ComputeTest, ImpossibleDerivedMeasureEndsInAMessage) {
  // A V that opens nearly flat: b follows from y and the angle, and raising y in 5 mm
  // steps never brings b to its minimum. The row keeps the y it came with.
  EngineRun run = RunEngine({{kFieldType, "V"},
                             {kFieldLitt, "1"},
                             {kFieldStlSort, "K500C-T"},
                             {kFieldDim, "10"},
                             {kFieldA, "658"},
                             {kFieldX, "1267"},
                             {kFieldY, "203"}});
  EXPECT_FALSE(run.fatal);
  EXPECT_FALSE(run.computed);
  EXPECT_TRUE(HasLine(run.messages, "Klipplängd kunde ej beräknas!"));
  EXPECT_EQ(run.result.Geometry.Y, 203);
  EXPECT_EQ(run.result.Weight, 0.0);
  // A V whose legs meet closer than the bend radius would open past 180 degrees: its
  // derived angles describe no bar, which validation says.
  EngineRun past = RunEngine(Bar12({{kFieldType, "V"},
                                    {kFieldA, "100"},
                                    {kFieldB, "100"},
                                    {kFieldX, "110"},
                                    {kFieldY, "10"},
                                    {kFieldR, "24"}}));
  EXPECT_TRUE(past.fatal);
  EXPECT_TRUE(HasLine(past.messages, "Ogiltig bockningsvinkel angiven (v=-75)"));
}

// The document computes an edited row twice on one working row, without and then with
// the minimum rule: the second report names what the second computation corrected,
// not the x the first one raised to reach b.
TEST(ComputeTest, SecondComputationReportsItsOwnCorrections) {
  EngineRow total;
  ASSERT_TRUE(total.LoadRow(RowOf(Bar12({{kFieldType, "G"},
                                         {kFieldA, "50"},
                                         {kFieldC, "500"},
                                         {kFieldX, "20"},
                                         {kFieldV, "45"},
                                         {kFieldS, "45"},
                                         {kFieldR, "24"}}))));
  ShapeEngine handle(BarData());
  handle.Prepare(total, true);
  MessageLines lines;
  bool fatal = false;
  handle.Validate(total, lines, fatal);
  ASSERT_FALSE(fatal);
  ASSERT_TRUE(handle.Compute(lines, false));
  ASSERT_EQ(lines.back(), ">>>  b, x  <<<");
  lines.clear();
  ASSERT_TRUE(handle.Compute(lines, true));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("  Före: [G][1][K500C-T][12][570][ ][50][52][500]", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind(" Efter: [G][1][K500C-T][12][570][ ][85][109][500]", 0), 0u) << lines[1];
  EXPECT_EQ(lines[4], ">>>  a, b  <<<");
}

// Klipplängd holds five digits: a longer bar is not computed and says why.
TEST(ComputeTest, CutLengthsBeyondFiveDigitsFail) {
  struct Case {
    const char* what;
    Fields fields;
  };
  const Case cases[] = {
      {"B of two 99999 legs, Ø 32",
       {{kFieldType, "B"},
        {kFieldStlSort, "K500C-T"},
        {kFieldDim, "32"},
        {kFieldA, "99999"},
        {kFieldB, "99999"}}},
      {"absurd legs",
       Bar12({{kFieldType, "B"}, {kFieldA, "999999"}, {kFieldB, "999999"}, {kFieldR, "24"}})},
  };
  for (const Case& c : cases) {
    EngineRun run = RunEngine(c.fields);
    EXPECT_FALSE(run.fatal) << c.what;
    EXPECT_FALSE(run.computed) << c.what;
    EXPECT_EQ(run.result.Weight, 0.0f) << c.what;
    ASSERT_FALSE(run.messages.empty()) << c.what;
    EXPECT_EQ(run.messages.front().rfind("Järnet är för långt", 0), 0u) << run.messages.front();
    EXPECT_EQ(run.messages.back(), "Klipplängd kunde ej beräknas!") << c.what;
  }
  EngineRun longest = RunEngine(Bar12({{kFieldType, "A"}, {kFieldA, "99999"}}));
  EXPECT_TRUE(longest.computed);
  EXPECT_EQ(longest.cut_length, 99999);
}

// A user code the document does not define is a bar of its given length.
TEST(CutLengthTest, UndefinedUserCodeTakesTheGivenLength) {
  Fields row = Bar12({{kFieldType, "AQ"}, {kFieldLength, "2000"}});
  for (int no : {kFieldA, kFieldB, kFieldC, kFieldD, kFieldE, kFieldF, kFieldG, kFieldX, kFieldY})
    row[no] = "100";
  for (int no : {kFieldV, kFieldS, kFieldT, kFieldU}) row[no] = "30";
  row[kFieldR] = "24";
  EngineRun given = RunEngine(row);
  ASSERT_TRUE(given.computed);
  EXPECT_EQ(given.cut_length, 2000);
  EXPECT_NEAR(given.result.Weight, 1.776, 1e-5);
  for (const char* length : {"", "0", "-5"}) {
    row[kFieldLength] = length;
    EngineRun missing = RunEngine(row);
    EXPECT_FALSE(missing.computed) << length;
    EXPECT_EQ(missing.result.Weight, 0.0f) << length;
  }
}

TEST(StoreRowTest, SumNotesGoAfterBpp) {
  // The note stands in a column the shape does not use.
  EngineRun run = RunEngine(Bar12({{kFieldType, "C"},
                                   {kFieldA, "300"},
                                   {kFieldB, "500"},
                                   {kFieldC, "300"},
                                   {kFieldD, "b+"},
                                   {kFieldR, "24"}}));
  EngineRowText row;
  run.result.StoreRow(row);
  EXPECT_EQ(row.SumNote1, "b+c");
  EXPECT_EQ(row.Item(kFieldD), "BPP");
  EXPECT_EQ(row.Item(kFieldE), "b+c");
}

// The measures go back into the row as their numbers, a reference value in brackets,
// a measure of 0 as an empty column, whatever the text held before.
TEST(StoreRowTest, MeasuresAsNumbersReferencesInBracketsZeroEmpty) {
  EngineRow bar;
  bar.Given.fill(true);
  bar.Geometry.SetValue(kTokA, 1200);
  bar.Geometry.SetValue(kTokB, 250);
  bar.Given[kTokB] = false;
  bar.Geometry.SetValue(kTokC, 0);
  bar.Geometry.SetValue(kTokX, -40);
  bar.Geometry.SetValue(kTokV, 2147483647);
  bar.Geometry.SetValue(kTokY, -2147483647 - 1);
  bar.Given[kTokY] = false;
  bar.Geometry.SetValue(kTokR, 24);
  EngineRowText row;
  for (std::string& item : row.ItemArray) item = "old text";
  ASSERT_TRUE(bar.StoreRow(row));
  const std::pair<int, const char*> expected[] = {
      {kFieldA, "1200"}, {kFieldB, "(250)"},      {kFieldC, ""},   {kFieldD, ""},
      {kFieldX, "-40"},  {kFieldV, "2147483647"}, {kFieldR, "24"}, {kFieldY, "(-2147483648)"}};
  for (const auto& [field, text] : expected)
    EXPECT_EQ(row.Item(field), text) << RowFieldName(field);
  // Each as the item's text shows it, without its blank for an empty one.
  const std::pair<int, int> tokens[] = {
      {kTokA, kFieldA}, {kTokB, kFieldB}, {kTokC, kFieldC}, {kTokX, kFieldX}, {kTokY, kFieldY}};
  for (const auto& [token, field] : tokens)
    EXPECT_EQ(TrimView(bar.FieldText(token)), row.Item(field)) << RowFieldName(field);
}

// MeasureBeyondColumn measures the texts without writing them: it must name a measure
// exactly when the text StoreRow writes is longer than the measure's column.
TEST(StoreRowTest, AMeasureBeyondItsColumnIsOneStoredTooLong) {
  struct Column {
    int token;
    int field;
    std::size_t width;
  };
  const Column columns[] = {
      {kTokA, kFieldA, 6}, {kTokX, kFieldX, 5}, {kTokV, kFieldV, 3}, {kTokR, kFieldR, 3}};
  const int values[] = {1,       9,  10, 99,  999, 9999,  99999,  100000,     999999,
                        1000000, -1, -9, -10, -99, -9999, -99999, 2147483647, -2147483647 - 1};
  for (const Column& column : columns) {
    for (int value : values) {
      for (bool reference : {false, true}) {
        // v and R have no reference form: Given holds the measures a..y only.
        const auto given = static_cast<std::size_t>(column.token);
        if (reference && given >= EngineRow().Given.size()) continue;
        SCOPED_TRACE(std::string(RowFieldName(column.field)) + " = " + std::to_string(value) +
                     (reference ? " as a reference value" : ""));
        EngineRow bar;
        bar.Geometry.SetValue(column.token, value);
        if (given < bar.Given.size()) bar.Given[given] = !reference;
        EngineRowText row;
        ASSERT_TRUE(bar.StoreRow(row));
        const bool tooLong = row.Item(column.field).size() > column.width;
        EXPECT_EQ(bar.MeasureBeyondColumn(), tooLong ? column.token : 0);
      }
    }
  }
}

}  // namespace
}  // namespace koltra
