// BF2D records: field lookup and item reading, the check sum, and the geometry blocks
// the writer makes from shape codes, sum notes, hooks, arcs and the mandrel correction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShapeTestHelpers.h"
#include "shapes/Bvbs.h"
#include "shapes/ShapeRecordWriter.h"
#include "shapes/ShapeTokens.h"

namespace koltra {
namespace {

using test::GeometryBlock;
using test::Record;
using test::Shape;

// The check digits by the rule: 96 - ((S + 67) mod 32) over everything before "C".
int CheckDigitsByRule(const std::string& record) {
  // The last 'C' opens the check block, so c is the position just before it; a 'C' inside the
  // steel grade comes earlier and is not taken.
  std::size_t c = record.rfind('C') - 1;
  int sum = 0;
  for (std::size_t i = 0; i <= c; ++i) sum += static_cast<unsigned char>(record[i]);
  // 'C' is 67, so adding it to the sum is the same as summing through the block letter itself.
  return 96 - ((sum + 'C') % 32);
}

int WrittenCheckDigits(const std::string& record) {
  std::size_t c = record.rfind('C');
  // The two characters after the last 'C' are read as the written check digits; -1 means the
  // record has no 'C'.
  return c == std::string::npos ? -1 : std::stoi(record.substr(c + 1, 2));
}

TEST(BvbsRecordTest, ExampleBarBWithItsCheckDigits) {
  // The H block carries cut length l, diameter d and mandrel s. The G block carries lengths l and
  // angles w, ending with w0 after the last length.
  const std::string record = Record(Shape("B", {{kTokA, 1000}, {kTokB, 500}}), 1470);
  // 96 - ((sum of the bytes + 67) mod 32) = 78 for this record.
  EXPECT_EQ(record, "BF2D@Hl1470@n1@e@d12@gK500C-T@s48@Gl1000@w90@l500@w0@C78@\r\n");
  EXPECT_EQ(WrittenCheckDigits(record), CheckDigitsByRule(record));
}

TEST(BvbsRecordTest, StraightBarA6000) {
  const std::string record = Record(Shape("A", {{kTokA, 6000}}), 6000);
  // A straight bar is a single length closed by w0.
  EXPECT_EQ(record, "BF2D@Hl6000@n1@e@d12@gK500C-T@s48@Gl6000@w0@C80@\r\n");
}

TEST(BvbsRecordTest, CodesWithoutOutlineGiveInvalidText) {
  // Each code is refused, and the writer's invalid text is the whole output, with no header.
  for (const char* code : {"X", "XA", "XX", "SX", "SXA", "FL", "QQ", "", "AB"}) {
    const std::string record =
        Record(Shape(code, {{kTokA, 1000}, {kTokB, 500}, {kTokC, 300}}), 1800);
    EXPECT_EQ(record, "Ogiltig typ") << code;
  }
}

TEST(BvbsRecordTest, StraightBarsCanBeRefused) {
  ShapeRecordWriter writer;
  // With straight bars refused, even a valid A record turns into the invalid text.
  writer.AllowStraight = false;
  writer.WriteHeader(test::Header(6000));
  writer.WriteGeometry(Shape("A", {{kTokA, 6000}}));
  EXPECT_EQ(writer.GetText(), Bf2dRecord::InvalidText);
}

// Because the mod 32 lies in 0..31, 96 less it always lies between 65 and 96.
TEST(BvbsRecordTest, CheckDigitsFollowTheRuleAndLieBetween65And96) {
  std::vector<std::string> records;
  for (int length = 100; length <= 3100; length += 100) {
    records.push_back(Record(Shape("A", {{kTokA, length}}), length));
    records.push_back(Record(Shape("B", {{kTokA, length}, {kTokB, 317}}), length + 300));
    records.push_back(
        Record(Shape("K", {{kTokA, length}, {kTokB, 250}, {kTokC, 400}, {kTokD, 250}}), 1000));
    records.push_back(Record(Shape("D", {{kTokA, length}, {kTokB, 321}, {kTokV, 37}}), 2000));
  }
  for (const std::string& record : records) {
    int digits = WrittenCheckDigits(record);
    EXPECT_GE(digits, 65) << record;
    EXPECT_LE(digits, 96) << record;
    EXPECT_EQ(digits, CheckDigitsByRule(record)) << record;
    // Every record ends in CR LF.
    EXPECT_EQ(record.substr(record.size() - 2), "\r\n");
  }
}

TEST(BvbsRecordTest, FieldLookupOnTheExampleRecord) {
  Bf2dRecord record;
  record.SetText("BF2D@Hl1470@n1@e@d12@gK500C-T@s48@Gl1000@w90@l500@w0@C78@\r\n");
  // "BF2D@" is 5 characters, so H sits at 5. G sits at 34 after the header fields. C sits at 53;
  // the C of "K500C-T" at 26 is not taken for the block.
  EXPECT_EQ(record.FindBlock('H'), 5);
  EXPECT_EQ(record.FindBlock('G'), 34);
  EXPECT_EQ(record.FindBlock('C'), 53);
  EXPECT_EQ(record.FindBlock('Z'), Bf2dRecord::kNotFound);
  EXPECT_EQ(record.FieldText('H', 'l'), "1470");  // directly after the block letter
  EXPECT_EQ(record.FieldText('H', 'g'), "K500C-T");
  EXPECT_EQ(record.FieldText('H', 'e'), "");
  EXPECT_EQ(record.FieldText('H', 'w'), "");  // only within the block
  EXPECT_EQ(record.FieldText('G', 'l'), "1000");
  // Searching from 44 skips "l1000" at 35 and finds "l500" at 45.
  EXPECT_EQ(record.FieldText('G', 'l', 44), "500");  // at or after a position
  EXPECT_EQ(record.FieldInt('G', 'w'), 90);
  // FieldInt gives 0 for a field that does not parse as a number.
  EXPECT_EQ(record.FieldInt('H', 'g'), 0);  // not a number
  EXPECT_DOUBLE_EQ(record.BarDiameter(), 12.0);
  // s 48 gives a mandrel radius of 24, half of it.
  EXPECT_DOUBLE_EQ(record.MandrelRadius(), 24.0);
  EXPECT_EQ(record.CutLength(), 1470);

  Bf2dRecord invalid;
  // The invalid text has no blocks, so every derived measure falls back to 0.
  invalid.SetText("Ogiltig typ");
  EXPECT_EQ(invalid.FindBlock('H'), Bf2dRecord::kNotFound);
  EXPECT_EQ(invalid.CutLength(), 0);
  EXPECT_DOUBLE_EQ(invalid.MandrelRadius(), 0.0);
}

TEST(BvbsRecordTest, ExtendedHeaderWritesTheProjectFieldsToo) {
  Bf2dWriter writer;
  writer.SetText("BF2D@");
  // Extended mode adds the fields j, r, i and p before l, and m, b and v after s. An empty field
  // is still written as its letter and "@".
  writer.ExtendedMode = true;
  Bf2dHeader header = test::Header(1000);
  header.j = "P1";
  header.p = "12";
  writer.WriteHeader(header);
  EXPECT_EQ(writer.GetText(), "BF2D@HjP1@r@i@p12@l1000@n1@e@d12@gK500C-T@s48@m@b@v@");
}

TEST(BvbsReaderTest, WalksTheGeometryItemsInOrder) {
  Bf2dReader reader;
  // Here s 32, r 16 and x with a decimal comma are included.
  reader.SetText(
      "BF2D@Hl1600@n1@e@d12@gK500C-T@s32@Gl100@r16@w-180@l1000@w90@x1,5@l500@w0@C94@\r\n");
  struct Expected {
    int kind;
    double value;
  };
  // Only G block items are walked, in record order; the comma in "x1,5" is read as a decimal
  // point, giving 1.5.
  const std::vector<Expected> expected = {
      {kItemLength, 100}, {kItemRadius, 16}, {kItemAngle, -180}, {kItemLength, 1000},
      {kItemAngle, 90},   {kItemX, 1.5},     {kItemLength, 500}, {kItemAngle, 0}};
  int kind = -1;
  double value = 0;
  std::size_t n = 0;
  for (bool more = reader.FirstItem(kind, value); more; more = reader.NextItem(kind, value), ++n) {
    ASSERT_LT(n, expected.size());
    EXPECT_EQ(kind, expected[n].kind) << n;
    EXPECT_DOUBLE_EQ(value, expected[n].value) << n;
  }
  EXPECT_EQ(n, expected.size());

  reader.SetText("Ogiltig typ");
  EXPECT_FALSE(reader.FirstItem(kind, value));
  // A G block with no items gives no first item, just as a text without blocks does.
  reader.SetText("BF2D@Hl0@G");
  EXPECT_FALSE(reader.FirstItem(kind, value));
}

TEST(BvbsNumberTest, WritesIntegersPlainAndFractionsShort) {
  // Integers are written with no decimals and fractions with at most four, rounded and with
  // trailing zeros dropped (45.123456 gives "45.1235"). A large value loses its fraction:
  // 1234567.8 gives "1234568". Tiny values and NaN give "0".
  EXPECT_EQ(FormatBF2DNumber(90), "90");
  EXPECT_EQ(FormatBF2DNumber(-180), "-180");
  EXPECT_EQ(FormatBF2DNumber(24.5), "24.5");
  EXPECT_EQ(FormatBF2DNumber(389.76620), "389.7662");
  EXPECT_EQ(FormatBF2DNumber(45.123456), "45.1235");
  EXPECT_EQ(FormatBF2DNumber(1234567.8), "1234568");
  EXPECT_EQ(FormatBF2DNumber(0.00001), "0");
  EXPECT_EQ(FormatBF2DNumber(std::nan("")), "0");
}

// Geometry blocks of built-in codes (Ø 12, mandrel radius 24).
struct BlockCase {
  const char* name;
  ShapeMeasures geometry;
  // The expected text of the G block alone, compared apart from the header and the check block.
  const char* block;
};

class GeometryBlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(GeometryBlockTest, WritesTheExpectedItems) {
  const BlockCase& c = GetParam();
  const std::string record = Record(c.geometry, 2000);
  EXPECT_EQ(GeometryBlock(record), c.block) << record;
  // Each block also changes the check sum, so the digits are checked against the rule for every
  // case.
  EXPECT_EQ(WrittenCheckDigits(record), CheckDigitsByRule(record));
}

// An end of ' ' has no hook. 'L' and 'M' hook in opposite directions, writing w180 and w-180
// respectively.
ShapeMeasures WithEnds(ShapeMeasures geometry, char end1, char end2, int hookRadius = 24,
                       int hookLength = 130) {
  geometry.End1 = end1;
  geometry.End2 = end2;
  geometry.HookRadius = hookRadius;
  geometry.HookLength = hookLength;
  return geometry;
}

ShapeMeasures WithNotes(ShapeMeasures geometry, const char* note1, const char* note2 = "") {
  geometry.SumNote1 = note1;
  geometry.SumNote2 = note2;
  return geometry;
}

// Hook tail of Ø 12 at radius 24 with allowance 130: Round(72 + 130 - 30 * pi) = 108.
INSTANTIATE_TEST_SUITE_P(
    Codes, GeometryBlockTest,
    ::testing::Values(
        BlockCase{"CDropsZeroB", Shape("C", {{kTokA, 1000}, {kTokB, 0}, {kTokC, 600}}),
                  "Gl1000@w90@l600@w0@"},
        BlockCase{
            "LDropsZeroLastPart",
            Shape(
                "L",
                {{kTokA, 100}, {kTokB, 200}, {kTokC, 300}, {kTokD, 400}, {kTokE, 500}, {kTokF, 0}}),
            "Gl100@w90@l200@w90@l300@w90@l400@w90@l500@w0@"},
        BlockCase{"HookLAtEnd1", WithEnds(Shape("A", {{kTokA, 6000}}), 'L', ' '),
                  "Gl108@w180@l6000@w0@"},
        BlockCase{"HookMAtEnd1", WithEnds(Shape("B", {{kTokA, 1000}, {kTokB, 500}}), 'M', ' '),
                  "Gl108@w-180@l1000@w90@l500@w0@"},
        BlockCase{"HookAtEnd2FollowsTheEndSign",
                  WithEnds(Shape("G", {{kTokA, 500},
                                       {kTokB, 300},
                                       {kTokC, 400},
                                       {kTokV, 45},
                                       {kTokS, 30},
                                       {kTokX, 200}}),
                           ' ', 'L'),
                  "Gl500@w30@l300@w-75@l400@w-180@l108@w0@"},
        BlockCase{"HookOfNBendsTo135",
                  WithEnds(Shape("N", {{kTokA, 400}, {kTokB, 300}}), 'L', 'L', 24, 112),
                  "Gl113@w135@l400@w90@l300@w90@l400@w90@l300@w135@l113@w0@"},
        BlockCase{"HookRadiusAboveTheMandrelIsWritten",
                  WithEnds(Shape("A", {{kTokA, 3000}}), ' ', 'M', 32, 143),
                  "Gl3000@r32@w-180@l112@w0@"},
        BlockCase{"AngleRunOfJIsOneBend",
                  Shape("J", {{kTokA, 300},
                              {kTokB, 200},
                              {kTokC, 400},
                              {kTokD, 200},
                              {kTokE, 300},
                              {kTokV, 20},
                              {kTokS, 40},
                              {kTokT, 30},
                              {kTokU, 10}}),
                  "Gl300@w60@l200@w-40@l400@w-30@l200@w40@l300@w0@"},
        BlockCase{"HalfTurnOfS", Shape("S", {{kTokA, 800}, {kTokB, 600}, {kTokY, 100}}),
                  "Gl800@r38@w180@l600@w0@"},
        BlockCase{
            "ComputedSlopeOfSH",
            Shape("SH", {{kTokA, 300}, {kTokB, 400}, {kTokC, 500}, {kTokD, 250}, {kTokY, 200}}),
            "Gl300@w-14@l400@w14@l500@r88@w180@l250@w0@"},
        BlockCase{
            "TAlternatesSides",
            Shape("T", {{kTokA, 500}, {kTokB, 300}, {kTokC, 400}, {kTokD, 300}, {kTokE, 500}}),
            "Gl500@w90@l300@w-90@l400@w-90@l300@w90@l500@w0@"},
        BlockCase{
            "UEndPartsReachOverTheSlant",
            WithEnds(Shape("U",
                           {{kTokA, 200}, {kTokB, 300}, {kTokC, 400}, {kTokV, 60}, {kTokU, 30}}),
                     ' ', ' '),
            "Gl218@w60@l300@w30@l400@w30@l300@w60@l200@w60@l300@w30@l400@w30@l309@w0@"},
        BlockCase{"SumNoteBC",
                  WithNotes(Shape("C", {{kTokA, 1000}, {kTokB, 300}, {kTokC, 500}}), "b+c"),
                  "Gl1000@w90@l770@w0@"},
        BlockCase{"SumNote2IsAppliedFirst",
                  WithNotes(Shape("K", {{kTokA, 400}, {kTokB, 300}, {kTokC, 500}, {kTokD, 200}}),
                            "a+b", "c+d"),
                  "Gl670@w90@l670@w0@"},
        BlockCase{
            "SumNoteOfGJoinsOverVPlusS",
            WithNotes(Shape("G",
                            {{kTokA, 500}, {kTokB, 300}, {kTokC, 400}, {kTokV, 45}, {kTokS, 30}}),
                      "b+c"),
            "Gl500@w30@l680@w0@"},
        BlockCase{"SumNoteOfSIsAHalfTurn",
                  WithNotes(Shape("S", {{kTokA, 800}, {kTokB, 600}, {kTokY, 100}}), "a+b"),
                  "Gl1430@w0@"},
        BlockCase{"SumNoteWithoutFollowingBendChangesNothing",
                  WithNotes(Shape("B", {{kTokA, 1000}, {kTokB, 500}}), "b+c"),
                  "Gl1000@w90@l500@w0@"},
        BlockCase{"SumNoteOutsideAToFIsSkipped",
                  WithNotes(Shape("B", {{kTokA, 1000}, {kTokB, 500}}), "x+y"),
                  "Gl1000@w90@l500@w0@"},
        BlockCase{"LoopOfR", Shape("R", {{kTokA, 500}, {kTokC, 300}, {kTokD, 200}, {kTokY, 100}}),
                  "Gl600@w0@r38@w270@l400@w90@l200@w0@"},
        BlockCase{
            "RJoinsCAndD",
            WithNotes(Shape("R", {{kTokA, 500}, {kTokC, 300}, {kTokD, 200}, {kTokY, 100}}), "c+d"),
            "Gl600@w0@r38@w270@l570@w0@"},
        BlockCase{"RStopsAtAnyOtherNote",
                  WithNotes(Shape("R", {{kTokA, 500}, {kTokC, 300}, {kTokD, 200}, {kTokY, 100}}),
                            "c+d", "a+b"),
                  "Gl600@w0@r38@w270@l400@w90@l200@w0@"},
        BlockCase{"ArcOfQ", Shape("Q", {{kTokA, 2000}, {kTokX, 300}}), "Gw0@r288@w389.7672@"},
        BlockCase{"ArcOfQReducedBelowTwoTurns",
                  Shape("Q", {{kTokA, 2000 + 5 * 1847}, {kTokX, 300}}), "Gw0@r288@w389.5173@"}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Hooks at both ends take the same 120 degree angle, written as the first and the last bend of the
// block.
TEST(BvbsWriterTest, HooksOnUFollowItsSlant) {
  // U hooks bend v / 2 + 90 = 120 degrees.
  ShapeMeasures u =
      WithEnds(Shape("U", {{kTokA, 200}, {kTokB, 300}, {kTokC, 400}, {kTokV, 60}, {kTokU, 30}}),
               'L', 'L', 24, 110);
  const std::string block = GeometryBlock(Record(u, 3000));
  EXPECT_EQ(block.substr(0, 15), "Gl119@w120@l218") << block;
  EXPECT_EQ(block.substr(block.size() - 18), "l309@w120@l119@w0@") << block;
}

TEST(BvbsWriterTest, ArcUserShapeThroughAPresetOutline) {
  // Items A, X, C: start a x c end.
  TokenArray tokens{};
  // The outline is written from slot 1 onward, and slot 0 of the token array stays zero.
  const int outline[] = {3, kTokStart, kTokA, kTokX, kTokC, kTokEnd};
  for (int i = 0; i < 6; ++i) tokens[static_cast<std::size_t>(i + 1)] = outline[i];
  struct Case {
    int u;
    const char* block;
  };
  // k = Round(tan(min(u, 90) / 2) * x) with x = 300.
  const Case cases[] = {{90, "Gl800@r288@w90@l700@w0@"},
                        {120, "Gl800@r288@w120@l700@w0@"},
                        {60, "Gl673@r288@w60@l573@w0@"}};
  for (const Case& c : cases) {
    ShapeRecordWriter writer;
    writer.WriteHeader(test::Header(1500));
    writer.WriteGeometryWith(tokens,
                             Shape("AB", {{kTokA, 500}, {kTokX, 300}, {kTokU, c.u}, {kTokC, 400}}));
    EXPECT_EQ(GeometryBlock(writer.GetText()), c.block) << c.u;
  }
}

TEST(BvbsWriterTest, PartWithoutBendRunsIntoTheNextPart) {
  TokenArray tokens{};
  // B has no bend token after it, so its 300 is added to A's 500, giving l800 before the first
  // bend.
  const int outline[] = {3, kTokStart, kTokA, kTokB, kTokBend90, kTokC, kTokEnd};
  for (int i = 0; i < 7; ++i) tokens[static_cast<std::size_t>(i + 1)] = outline[i];
  ShapeRecordWriter writer;
  writer.WriteHeader(test::Header(1500));
  writer.WriteGeometryWith(tokens, Shape("AC", {{kTokA, 500}, {kTokB, 300}, {kTokC, 400}}));
  EXPECT_EQ(GeometryBlock(writer.GetText()), "Gl800@w90@l400@w0@");
}

TEST(BvbsWriterTest, SmallerOwnRadiusBecomesTheMandrel) {
  struct Case {
    const char* name;
    ShapeMeasures geometry;
    const char* record;
  };
  // Hook radius 16 below the mandrel radius 24: the hook's r goes, the 90 degree bend
  // gets r24 of its own, and s becomes 32. Hook tail: Round(56 + 113 - 22 * pi) = 100.
  // R with y = 60: the loop's radius 18 becomes the mandrel.
  const Case cases[] = {
      {"Hook", WithEnds(Shape("B", {{kTokA, 1000}, {kTokB, 500}}), 'L', ' ', 16, 113),
       "BF2D@Hl1600@n1@e@d12@gK500C-T@s32@Gl100@w180@l1000@r24@w90@l500@w0@C"},
      {"LoopOfR", Shape("R", {{kTokA, 500}, {kTokC, 300}, {kTokD, 200}, {kTokY, 60}}),
       "BF2D@Hl1600@n1@e@d12@gK500C-T@s36@Gl560@w0@w270@l360@r24@w90@l200@w0@C"},
  };
  for (const Case& c : cases) {
    const std::string record = Record(c.geometry, 1600);
    // Only the text through the last 'C' is compared, since the check digits depend on the header
    // the case changes.
    EXPECT_EQ(record.substr(0, record.rfind('C') + 1), c.record) << c.name;
    EXPECT_EQ(WrittenCheckDigits(record), CheckDigitsByRule(record)) << c.name;
  }
}

TEST(BvbsWriterTest, LastGeometryHoldsTheJoinedParts) {
  ShapeRecordWriter writer;
  writer.WriteHeader(test::Header(1800));
  writer.WriteGeometry(WithNotes(Shape("C", {{kTokA, 1000}, {kTokB, 300}, {kTokC, 500}}), "b+c"));
  // After the b+c note, B holds the joined measure 770 and C is cleared to 0.
  EXPECT_EQ(writer.LastGeometry().B, 770);
  EXPECT_EQ(writer.LastGeometry().C, 0);
}

TEST(BvbsWriterTest, HostileMeasuresNeverBreakTheRecord) {
  // Huge, zero and negative measures, and repeated sum notes; each must still give a well-formed
  // record with valid check digits.
  const ShapeMeasures shapes[] = {
      Shape("Q", {{kTokA, 2000000000}, {kTokX, 1}}),
      Shape("Q", {{kTokA, 1000}, {kTokX, 0}}, 0.0),
      Shape("S", {{kTokA, -5}, {kTokB, 0}, {kTokY, -100}}),
      Shape("U", {{kTokA, 0}, {kTokB, 0}, {kTokC, 0}}),
      WithNotes(Shape("J", {{kTokA, 1}, {kTokB, 1}, {kTokV, 180}, {kTokS, 180}}), "a+b", "a+b"),
  };
  for (const ShapeMeasures& geometry : shapes) {
    const std::string record = Record(geometry, 0);
    // Stops at the first output that is not a BF2D record, before its check digits are read.
    ASSERT_EQ(record.substr(0, 5), "BF2D@");
    EXPECT_EQ(WrittenCheckDigits(record), CheckDigitsByRule(record)) << record;
  }
}

}  // namespace
}  // namespace koltra
