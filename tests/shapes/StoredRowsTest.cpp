// A row the engine computed, written back and read again must compute to the same
// values: the schedule is computed again every time its document is opened.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ShapeTestHelpers.h"
#include "core/ScheduleRecords.h"
#include "core/SteelCatalogue.h"
#include "core/TextPadding.h"
#include "shapes/EngineRow.h"
#include "shapes/ShapeEngine.h"

namespace koltra {
namespace {

using Fields = std::map<int, std::string>;

// A bar of K500C-T with the given fields (Ø 12 unless they name another).
EngineRowText Bar(const Fields& fields) {
  EngineRowText row;
  row.Item(kFieldStlSort) = "K500C-T";
  row.Item(kFieldDim) = "12";
  row.Item(kFieldTotal) = "4";
  for (const auto& [no, text] : fields) row.Item(no) = text;
  return row;
}

// What the file keeps of a row besides its columns.
enum class File { WithRadiusKind, ColumnsOnly };

struct Outcome {
  EngineRowText row;
  MessageLines lines;
  bool refused = false;  // not computed: validation failed or Compute gave up
};

// How the document computes a row: when it opens a document, without the minimum
// rule; after an edit, without and then with it on the same working row, keeping the
// row as typed (weighing nothing) when either fails.
enum class Computation { Opened, Edited };

// One computation as the document runs it: read, prepare, validate; a fatal row keeps
// its columns and weighs nothing; otherwise compute and write the result back. A
// written radius "0" stays; the radius kind is kept where a radius was settled.
Outcome ComputeRow(EngineRowText row, Computation run = Computation::Opened) {
  Outcome outcome;
  EngineRow total;
  EXPECT_TRUE(total.LoadRow(row));
  ShapeEngine engine(BarData());
  engine.LorryCheck = false;
  engine.Prepare(total, true);
  bool fatal = false;
  engine.Validate(total, outcome.lines, fatal);
  if (fatal) {
    row.Weight = 0.0;
    outcome.row = row;
    outcome.refused = true;
    return outcome;
  }
  outcome.refused = !engine.Compute(outcome.lines, false);
  if (run == Computation::Edited) {
    outcome.refused = outcome.refused || !engine.Compute(outcome.lines, true);
    if (outcome.refused) {
      row.Weight = 0.0;
      outcome.row = row;
      return outcome;
    }
  }
  EngineRow result;
  engine.GetResult(result);
  EngineRowText stored = row;
  EXPECT_TRUE(result.StoreRow(stored));
  if (TrimView(row.Item(kFieldR)) == "0" && stored.Item(kFieldR).empty())
    stored.Item(kFieldR) = "0";
  stored.RadiusControl =
      result.Geometry.Radius > 0 ? RadiusKindText(result.RadiusKind) : row.RadiusControl;
  outcome.row = stored;
  return outcome;
}

// The row as the next opening of its file reads it.
EngineRowText Reopened(EngineRowText row, File file) {
  if (file == File::ColumnsOnly) row.RadiusControl.clear();
  row.MarkNo = 0;
  row.MarkSubNo = 0;
  row.MarkText.clear();
  row.SumNote1.clear();
  row.SumNote2.clear();
  return row;
}

std::string Shown(const EngineRowText& row) {
  std::string text;
  for (int no = 1; no <= kRowFieldCount; ++no) text += "[" + row.Item(no) + "]";
  return text + " kg " + std::to_string(row.Weight) + " size " + std::to_string(row.LoadWidth) +
         "x" + std::to_string(row.LoadLength) + " " + row.RadiusControl;
}

// Computes the row once, then opens and computes it again `reopenings` times; every
// later result must show what the first one showed.
Outcome ExpectSettledAtFirst(const EngineRowText& typed, const std::string& what,
                             File file = File::WithRadiusKind,
                             Computation firstRun = Computation::Opened) {
  Outcome first = ComputeRow(typed, firstRun);
  EngineRowText row = first.row;
  for (int round = 1; round <= 3; ++round) {
    Outcome again = ComputeRow(Reopened(row, file));
    EXPECT_EQ(Shown(Reopened(first.row, file)), Shown(Reopened(again.row, file)))
        << what << ", opened " << round << (round == 1 ? " time" : " times");
    row = again.row;
  }
  return first;
}

// A straight bar typed as its length alone: a given a is the bar, hooks come on top once.
TEST(StoredRowsTest, StraightBarShorthandKeepsItsLength) {
  struct Case {
    const char* what;
    Fields fields;
    const char* length;  // Klipplängd after the first computation
    const char* a;       // column a after it
  };
  const Case cases[] = {
      {"given a, L hook",
       {{kFieldLength, "3690"}, {kFieldA, "3690"}, {kFieldEnd1, "L"}},
       "3820",
       "3690"},
      {"given a, M hook at end 2",
       {{kFieldLength, "3690"}, {kFieldA, "3690"}, {kFieldEnd2, "M"}},
       "3820",
       "3690"},
      {"length only, L hook", {{kFieldLength, "3690"}, {kFieldEnd1, "L"}}, "3820", "3690"},
      {"length only, hooks at both ends",
       {{kFieldLength, "2500"}, {kFieldEnd1, "L"}, {kFieldEnd2, "M"}},
       "2760",
       "2500"},
      {"length only, no hook", {{kFieldLength, "3695"}}, "3695", ""},
      {"length only, threaded end", {{kFieldLength, "3695"}, {kFieldEnd2, "G"}}, "3695", ""},
      {"given a shorter than the length", {{kFieldLength, "5000"}, {kFieldA, "3690"}}, "3690", ""},
  };
  for (const Case& c : cases) {
    for (File file : {File::WithRadiusKind, File::ColumnsOnly}) {
      Outcome first = ExpectSettledAtFirst(Bar(c.fields), c.what, file);
      EXPECT_EQ(first.row.Item(kFieldLength), c.length) << c.what;
      EXPECT_EQ(first.row.Item(kFieldA), c.a) << c.what;
    }
  }
}

// The angles a V or U derives must describe a bar: a row whose derived angle falls
// outside 0..180 is refused at its first computation just as when it is opened again
// with that angle written in, and it weighs nothing.
TEST(StoredRowsTest, DerivedAnglesOutsideTheirRangeAreRefusedAtOnce) {
  struct Case {
    const char* what;
    Fields fields;
    const char* line;
  };
  const Case cases[] = {
      {"V: u 182 at the written radius",
       {{kFieldType, "V"},
        {kFieldA, "300"},
        {kFieldB, "300"},
        {kFieldX, "358"},
        {kFieldY, "46"},
        {kFieldR, "24"}},
       "Ogiltig bockningsvinkel angiven (v=-1)"},
      {"V: u 182 at the computed radius",
       {{kFieldType, "V"}, {kFieldA, "300"}, {kFieldB, "300"}, {kFieldX, "516"}, {kFieldY, "199"}},
       "Ogiltig bockningsvinkel angiven (v=-1)"},
      {"V: the legs meet inside the bend",
       {{kFieldType, "V"},
        {kFieldA, "100"},
        {kFieldB, "100"},
        {kFieldX, "110"},
        {kFieldY, "10"},
        {kFieldR, "24"}},
       "Ogiltig bockningsvinkel angiven (v=-75)"},
  };
  for (const Case& c : cases) {
    for (File file : {File::WithRadiusKind, File::ColumnsOnly}) {
      EngineRowText typed = Bar(c.fields);
      typed.Weight = 2.5;  // the weight of an earlier computation
      Outcome first = ExpectSettledAtFirst(typed, c.what, file);
      EXPECT_TRUE(first.refused) << c.what;
      EXPECT_EQ(first.row.Weight, 0.0) << c.what;
      EXPECT_EQ(first.lines, MessageLines{c.line}) << c.what;
    }
  }
  // A V that opens wide but not past its legs stays a bar.
  Outcome valid = ExpectSettledAtFirst(Bar({{kFieldType, "V"},
                                            {kFieldA, "300"},
                                            {kFieldB, "300"},
                                            {kFieldX, "349"},
                                            {kFieldY, "400"},
                                            {kFieldR, "24"}}),
                                       "V within range");
  EXPECT_FALSE(valid.refused);
  EXPECT_EQ(valid.row.Item(kFieldU), "14");
}

// "BeräknadBBK" takes its radius from the largest angle the row gives; the angles the
// code derives are written back after the first computation and must not turn the
// radius of a later one.
TEST(StoredRowsTest, ComputedRadiusIgnoresTheDerivedAngles) {
  struct Case {
    const char* what;
    Fields fields;
    const char* radius;
  };
  const Case cases[] = {
      {"EXA, u = 180 - v",
       {{kFieldType, "EXA"},
        {kFieldA, "1000"},
        {kFieldC, "800"},
        {kFieldY, "300"},
        {kFieldV, "60"}},
       "125"},
      {"NX, u = 180 - v",
       {{kFieldType, "NX"}, {kFieldA, "400"}, {kFieldD, "600"}, {kFieldV, "60"}},
       "125"},
      {"NXA, a given v over 90 still counts",
       {{kFieldType, "NXA"}, {kFieldA, "400"}, {kFieldD, "600"}, {kFieldV, "120"}},
       "160"},
      {"LX, t = 180 - s",
       {{kFieldType, "LX"},
        {kFieldA, "800"},
        {kFieldB, "300"},
        {kFieldD, "300"},
        {kFieldE, "400"},
        {kFieldX, "200"},
        {kFieldV, "90"},
        {kFieldS, "60"}},
       "125"},
      {"W, u = 180 - v",
       {{kFieldType, "W"},
        {kFieldA, "500"},
        {kFieldB, "300"},
        {kFieldD, "300"},
        {kFieldE, "400"},
        {kFieldX, "300"},
        {kFieldV, "60"}},
       "125"},
      {"V, both angles derived",
       {{kFieldType, "V"}, {kFieldA, "300"}, {kFieldX, "1500"}, {kFieldY, "300"}},
       "125"},
  };
  for (const Case& c : cases) {
    Fields fields = c.fields;
    fields.emplace(kFieldDim, "16");
    Outcome first = ExpectSettledAtFirst(Bar(fields), c.what);
    EXPECT_FALSE(first.refused) << c.what;
    EXPECT_EQ(first.row.Item(kFieldR), c.radius) << c.what;
    EXPECT_EQ(first.row.RadiusControl, RadiusKindText(kRadiusComputed)) << c.what;
  }
}

// Sum notes ("b+", "c+d": two parts given as one) are kept by the row: written back
// after "BPP" where there is room, the notes alone where there is room for them only,
// and not at all (nor measured with) where the row has no empty column left. The BF2D
// record of the row read back joins the same parts as the first computation's.
TEST(StoredRowsTest, SumNotesSurviveTheRowBeingReadBack) {
  struct Case {
    const char* what;
    Fields fields;
    Fields written;  // columns holding the notes after the first computation
    const char* note1;
    const char* note2;
  };
  const Case cases[] = {
      {"C, note in a free column",
       {{kFieldType, "C"}, {kFieldA, "300"}, {kFieldB, "500"}, {kFieldC, "300"}, {kFieldD, "b+"}},
       {{kFieldD, "BPP"}, {kFieldE, "b+c"}},
       "b+c",
       ""},
      {"J, two notes for two free columns, the derived d typed as a note",
       {{kFieldType, "J"},
        {kFieldA, "400"},
        {kFieldC, "600"},
        {kFieldD, "c+d"},
        {kFieldE, "400"},
        {kFieldX, "300"},
        {kFieldY, "300"},
        {kFieldV, "45"},
        {kFieldS, "45"},
        {kFieldT, "45"},
        {kFieldU, "45"},
        {kFieldG, "a+"}},
       {{kFieldF, "c+d"}, {kFieldG, "a+b"}},
       "c+d",
       "a+b"},
      {"M with one free column: the note without BPP",
       {{kFieldType, "M"},
        {kFieldA, "400"},
        {kFieldB, "400"},
        {kFieldC, "c+"},
        {kFieldD, "400"},
        {kFieldF, "400"},
        {kFieldG, "400"},
        {kFieldX, "300"},
        {kFieldY, "300"},
        {kFieldS, "45"},
        {kFieldT, "45"},
        {kFieldU, "90"}},
       {{kFieldV, "c+d"}},
       "c+d",
       ""},
      {"M without a free column: the note is not kept",
       {{kFieldType, "M"},
        {kFieldA, "400"},
        {kFieldB, "400"},
        {kFieldC, "c+"},
        {kFieldD, "400"},
        {kFieldF, "400"},
        {kFieldG, "400"},
        {kFieldX, "300"},
        {kFieldY, "300"},
        {kFieldV, "90"},
        {kFieldS, "45"},
        {kFieldT, "45"},
        {kFieldU, "90"}},
       {},
       "",
       ""},
      {"note also in the remarks",
       {{kFieldType, "C"},
        {kFieldA, "300"},
        {kFieldB, "500"},
        {kFieldC, "300"},
        {kFieldRemarks, "b+c"}},
       {{kFieldD, "BPP"}, {kFieldE, "b+c"}},
       "b+c",
       ""},
      {"stock-length row: f and g hold its mounting",
       {{kFieldType, "EXL"},
        {kFieldA, "1000"},
        {kFieldC, "800"},
        {kFieldY, "300"},
        {kFieldV, "60"},
        {kFieldE, "b+"}},
       {{kFieldD, "BPP"}, {kFieldE, "b+c"}},
       "b+c",
       ""},
      {"straight bar typed as its length, note beside it",
       {{kFieldLength, "3000"}, {kFieldC, "c+d"}},
       {{kFieldC, "BPP"}, {kFieldD, "c+d"}},
       "c+d",
       ""},
  };
  for (const Case& c : cases) {
    Outcome first = ExpectSettledAtFirst(Bar(c.fields), c.what);
    ASSERT_FALSE(first.refused) << c.what << ": " << first.lines.front();
    for (const auto& [no, text] : c.written)
      EXPECT_EQ(first.row.Item(no), text) << c.what << ", " << RowFieldName(no);
    EXPECT_EQ(first.row.SumNote1, c.note1) << c.what;
    EXPECT_EQ(first.row.SumNote2, c.note2) << c.what;
    if (std::string(c.note1).empty()) {
      for (int no = kFieldC; no <= kFieldU; ++no)
        EXPECT_NE(first.row.Item(no), "BPP") << c.what << ", " << RowFieldName(no);
    }
    // The bending machine gets the same bar from the row as it was computed and as it
    // is read back.
    EngineRow computed;
    EngineRow read_back;
    ASSERT_TRUE(computed.LoadRow(first.row));
    ASSERT_TRUE(read_back.LoadRow(
        Reopened(ComputeRow(Reopened(first.row, File::WithRadiusKind)).row, File::WithRadiusKind)));
    EXPECT_EQ(test::Record(computed.Geometry, computed.CutLength),
              test::Record(read_back.Geometry, read_back.CutLength))
        << c.what;
  }
}

// Rows whose first computation raised a measure: the angles derived from the raised
// measures and the minimum of the parts beside them are settled in the same
// computation, so that opening the row again changes nothing.
TEST(StoredRowsTest, RaisedRowsSettleInTheirFirstComputation) {
  struct Case {
    const char* what;
    Fields fields;
    Computation first_run;
    bool refused;
  };
  const Case cases[] = {
      {"U: c raised beside the u bends",
       {{kFieldType, "U"},
        {kFieldDim, "20"},
        {kFieldA, "157"},
        {kFieldB, "223"},
        {kFieldC, "364"},
        {kFieldX, "594"},
        {kFieldY, "1449"},
        {kFieldR, "231"}},
       Computation::Opened,
       false},
      {"U: raised c reaches y",
       {{kFieldType, "U"},
        {kFieldDim, "20"},
        {kFieldA, "157"},
        {kFieldB, "223"},
        {kFieldC, "364"},
        {kFieldX, "594"},
        {kFieldY, "449"},
        {kFieldR, "231"}},
       Computation::Opened,
       true},
      {"V: a raised, u follows",
       {{kFieldType, "V"},
        {kFieldDim, "25"},
        {kFieldEnd1, "L"},
        {kFieldA, "300"},
        {kFieldB, "1215"},
        {kFieldX, "893"},
        {kFieldY, "2347"},
        {kFieldR, "171"}},
       Computation::Opened,
       false},
      {"EX with the minimum rule",
       {{kFieldType, "EX"},
        {kFieldDim, "16"},
        {kFieldA, "120"},
        {kFieldC, "150"},
        {kFieldY, "100"},
        {kFieldV, "30"}},
       Computation::Edited,
       false},
      {"NX with the minimum rule",
       {{kFieldType, "NX"},
        {kFieldDim, "16"},
        {kFieldA, "100"},
        {kFieldD, "120"},
        {kFieldV, "150"},
        {kFieldEnd2, "L"}},
       Computation::Edited,
       false},
      {"NXA: a raised past what its column holds",
       {{kFieldType, "NXA"},
        {kFieldDim, "8"},
        {kFieldA, "(801)"},
        {kFieldD, "2274"},
        {kFieldV, "170"},
        {kFieldR, "138"}},
       Computation::Opened,
       true},
      {"V: y raised without end",
       {{kFieldType, "V"},
        {kFieldDim, "10"},
        {kFieldA, "658"},
        {kFieldX, "1267"},
        {kFieldY, "203"}},
       Computation::Opened,
       true},
  };
  for (const Case& c : cases) {
    for (File file : {File::WithRadiusKind, File::ColumnsOnly}) {
      EngineRowText typed = Bar(c.fields);
      Outcome first = ExpectSettledAtFirst(typed, c.what, file, c.first_run);
      EXPECT_EQ(first.refused, c.refused) << c.what;
      if (c.refused) {
        EXPECT_EQ(first.row.Weight, 0.0) << c.what;
        // Refused, the row keeps the measures as they were typed.
        for (int no : {kFieldA, kFieldB, kFieldC, kFieldD, kFieldX, kFieldY})
          EXPECT_EQ(first.row.Item(no), typed.Item(no)) << c.what << ", " << RowFieldName(no);
      }
    }
  }
}

}  // namespace
}  // namespace koltra
