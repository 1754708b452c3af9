// Schedule pages made up from a seed, for tests of rules that must hold for any
// document rather than for a handful of chosen rows: bars of every built-in code
// with measures that are sometimes valid, sometimes too small, zero, written as a
// reference "(250)", a sum note "b+" or not a number; hooks, radius texts, straight
// bars given by their length, length goods, difference groups, free text, standard
// products, remarks, girders, rings and element pages.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Concat.h"
#include "core/FreeTextFields.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"

namespace koltra::test {

// A built-in code, the measures its rows are given and those it derives itself.
struct GeneratedShape {
  std::string_view code;
  std::string_view measures;  // letters of a..g, x, y and the angles v, s, t, u
  std::string_view derived;
};

inline constexpr std::array<GeneratedShape, 58> kGeneratedShapes = {{
    {"A", "a", ""},
    {"B", "ab", ""},
    {"BA", "ab", ""},
    {"C", "abc", ""},
    {"CA", "abc", ""},
    {"D", "abv", ""},
    {"DA", "abv", ""},
    {"E", "abcvu", ""},
    {"EA", "abcvu", ""},
    {"EX", "abcyv", "u"},
    {"EXA", "acyv", "bu"},
    {"F", "abv", ""},
    {"FA", "abv", ""},
    {"G", "acxvs", "b"},
    {"GA", "acxvs", "b"},
    {"H", "abdexvsu", "c"},
    {"HA", "abdexvsu", "c"},
    {"J", "acexyvstu", "bd"},
    {"JA", "acexyvstu", "bd"},
    {"K", "abcd", ""},
    {"KA", "abcd", ""},
    {"L", "abcdef", ""},
    {"LA", "abcdef", ""},
    {"LX", "abdexvsu", "ct"},
    {"LXA", "abdexvsu", "ct"},
    {"M", "abdfgxyvstu", "ce"},
    {"MA", "abdfgxyvstu", "ce"},
    {"N", "ab", ""},
    {"NA", "ab", ""},
    {"NX", "adv", "bcu"},
    {"NXA", "adv", "bcu"},
    {"O", "axy", ""},
    {"Q", "ax", ""},
    {"R", "acdy", "b"},
    {"RA", "acdy", "b"},
    {"S", "aby", ""},
    {"SA", "aby", ""},
    {"SH", "abcdy", ""},
    {"SX", "abcdyv", ""},
    {"SXA", "abcdyv", ""},
    {"T", "abcde", ""},
    {"TA", "abcde", ""},
    {"U", "acxy", "bvu"},
    {"V", "axy", "bvu"},
    {"W", "abdexv", "cu"},
    {"WA", "abdexv", "cu"},
    {"X", "abcdev", ""},
    {"XA", "abcdev", ""},
    {"XX", "abcdev", ""},
    {"XXA", "abcdev", ""},
    {"Z", "abcdv", ""},
    {"ZA", "abcdv", ""},
    {"FL", "", ""},
    {"BV", "ab", ""},
    {"EXL", "acyv", "bu"},
    {"LAV", "abcdef", ""},
    {"JV", "acevs", "bd"},
    {"MAV", "abdfgvs", "ce"},
}};

class DocumentGenerator {
 public:
  explicit DocumentGenerator(std::uint32_t seed) : random_(seed) {}

  // Page number `number`; every seventh page is an element page.
  SchedulePage Page(int number) {
    SchedulePage page;
    page.FortNo = Concat({"G", std::to_string(1000 + number).substr(1)});
    page.ObjectRow1 = Concat({"Objekt ", std::to_string(number)});
    page.ConcreteFctk10 = Chance(20) ? 25 : 17;
    page.ConcreteCoverFactor10 = Chance(20) ? 20 : 15;
    if (number % 7 == 0) {
      FillElementPage(page);
      return page;
    }
    for (int i = 1; i <= kRowsPerPage; ++i) i += FillRow(page, i);
    return page;
  }

 private:
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <typename List>
  auto Pick(const List& list) {
    return list[static_cast<std::size_t>(Between(0, static_cast<int>(std::size(list)) - 1))];
  }
  std::string Number(int low, int high) { return std::to_string(Between(low, high)); }

  // Fills row `i` and maybe rows after it; answers how many rows after it it used.
  int FillRow(SchedulePage& page, int i) {
    ScheduleRow& row = page.Row(i);
    const int kind = Between(1, 100);
    if (kind <= 55) {
      FillBar(row, Pick(kGeneratedShapes));
    } else if (kind <= 63) {
      FillStraightBar(row);
    } else if (kind <= 67) {
      FillCounted(row, "FL", "-");
      row.Length = Concat({Number(1, 14), Chance(50) ? "m" : "M"});
    } else if (kind <= 73 && i <= kRowsPerPage - 2) {
      FillDifferenceGroup(page, i);
      return 2;
    } else if (kind <= 77) {
      SplitFreeText(row, Pick(kFreeTexts), FreeTextRowMask());
    } else if (kind <= 80) {
      SplitFreeText(row, "Distansklots 50 mm", FreeTextRowMask());
      row.Total = Number(1, 40);
      row.Weight = Between(1, 400) / 8.0;
      row.RowKind = kKindStdProduct;
    } else if (kind <= 83) {
      row.Remarks = "V\xE4gg 3";
      if (Chance(50)) row.Revision = "A";
    } else if (kind <= 86) {
      FillCounted(row, Chance(50) ? "SB" : "SBE", "G1");
      row.StlSort = "Ps500";
      row.Dim = "8";
      row.A = Number(2000, 9000);
      row.B = "150";
      row.Weight = Between(1, 200) / 10.0;
      row.RowKind = kKindLatticeGirder;
    } else if (kind <= 88) {
      FillCounted(row, "RIA", "R1");
      row.Dim = "8";
      row.A = Number(200, 800);
      row.B = row.A;
      row.Length = Number(700, 2600);
      row.Weight = Between(1, 90) / 100.0;
      row.RowKind = kKindRingRIA;
    }
    return 0;
  }

  // Mark, grade, counts and diameter, mostly valid.
  void FillCounted(ScheduleRow& row, std::string_view code, std::string_view mark) {
    row.Type = code;
    row.Litt = mark.empty() ? Number(1, 300) : std::string(mark);
    row.StlSort = Chance(95) ? Pick(kGrades) : "K999";
    if (Chance(60)) {
      row.Total = Number(1, 60);
    } else {
      row.NoGrps = Number(1, 6);
      row.NoStpGrp = Number(1, 9);
      const int total = std::stoi(row.NoGrps.str()) * std::stoi(row.NoStpGrp.str());
      row.Total = std::to_string(Chance(90) ? total : total + 1);
    }
    row.Dim = Chance(95) ? Pick(kDiameters) : "7";
  }

  void FillBar(ScheduleRow& row, const GeneratedShape& shape) {
    FillCounted(row, shape.code, "");
    if (shape.code == "FL") {
      row.Length = Number(1, 14);
      return;
    }
    for (char letter : shape.measures) SetMeasure(row, letter);
    // U and V need x beyond a (and U y beyond c) most of the time.
    if ((shape.code == "U" || shape.code == "V") && Chance(80)) {
      row.X = std::to_string(StrToIntDefault(row.A, 0) + Between(100, 900));
      row.Y = std::to_string(StrToIntDefault(row.C, 0) + Between(100, 900));
    }
    if (Chance(10)) row.Length = Number(500, 9000);  // a length typed beside the measures
    row.End1 = Pick(kEnds);
    row.End2 = Pick(kEnds);
    row.R = Pick(kRadiusTexts);
    // A sum note goes into a column the shape does not use.
    if (Chance(12)) {
      for (const SumNoteColumn column : kSumNoteColumns) {
        if (shape.measures.find(column.letter) != std::string_view::npos ||
            shape.derived.find(column.letter) != std::string_view::npos) {
          continue;
        }
        SetRowField(row, column.field, Pick(kSumNotes));
        break;
      }
    }
    if (Chance(10)) row.Remarks = "Pelare";
  }

  // A straight bar given by its length, by a, or by both, with or without hooks.
  void FillStraightBar(ScheduleRow& row) {
    const std::string_view code = Chance(50) ? "" : "A";
    FillCounted(row, code, "");
    const std::string length = Number(300, 12000);
    const int given = Between(1, 3);
    if (given != 2) row.Length = length;
    if (given != 1) row.A = Chance(80) ? length : Number(300, 12000);
    if (Chance(40)) row.End1 = Pick(kEnds);
    if (Chance(40)) row.End2 = Pick(kEnds);
    if (Chance(20)) row.R = Pick(kRadiusTexts);
  }

  // The first bar in row i, the difference row below it and the last bar below that.
  void FillDifferenceGroup(SchedulePage& page, int i) {
    const GeneratedShape shape = Pick(kDifferenceShapes);
    ScheduleRow& first = page.Row(i);
    FillCounted(first, shape.code, "");
    first.NoGrps = Number(2, 6);
    first.NoStpGrp = Number(1, 4);
    first.Total = std::to_string(std::stoi(first.NoGrps.str()) * std::stoi(first.NoStpGrp.str()));
    first.StlSort = Pick(kGrades);
    first.Dim = Pick(kDiameters);
    for (char letter : shape.measures) SetMeasure(first, letter);
    if (Chance(30)) first.End1 = "L";
    if (Chance(30)) first.R = Pick(kRadiusTexts);
    page.Row(i + 1).NoStpGrp = "DIFF";
    page.Row(i + 1).Total = Chance(50) ? "/GR" : "/ST";
    for (char letter : shape.measures) SetMeasure(page.Row(i + 2), letter);
  }

  // An element heading and the rows the element tool keeps under it, some of them
  // coded as girders.
  void FillElementPage(SchedulePage& page) {
    ScheduleRow& heading = page.Row(1);
    SplitFreeText(heading, "[E1] [MATTA] [2st] [125.5kg/st] ", FreeTextRowMask());
    heading.RowKind = kKindElementHeading;
    heading.Weight = 125.5;
    for (int i = 2; i <= 8; ++i) {
      ScheduleRow& row = page.Row(i);
      FillCounted(row, Pick(kElementCodes), "");
      row.Length = Number(1000, 6000);
      row.A = Number(100, 3000);
      row.B = Number(100, 300);
      row.Weight = Between(1, 500) / 10.0;
    }
    SplitFreeText(page.Row(9), "Lyftpunkter enligt ritning", FreeTextRowMask());
  }

  void SetMeasure(ScheduleRow& row, char letter) {
    const bool angle = letter == 'v' || letter == 's' || letter == 't' || letter == 'u';
    const bool side = letter == 'x' || letter == 'y';
    std::string text;
    const int roll = Between(1, 100);
    if (roll <= 4) {
      text = "0";
    } else if (roll <= 6) {
      text = "";  // left for the engine to derive, or missing
    } else if (roll <= 8) {
      text = angle ? "-30" : "1x";
    } else if (roll <= 14 && !angle) {
      text = Concat({"(", Number(100, 900), ")"});
    } else if (angle) {
      text = Chance(15) ? Number(150, 200) : Number(20, 135);
    } else if (side) {
      text = Number(Chance(15) ? 10 : 150, 900);
    } else {
      text = Number(Chance(15) ? 20 : 150, 3000);
    }
    SetRowField(row, FieldOf(letter), text);
  }

  static int FieldOf(char letter) {
    switch (letter) {
      case 'a':
        return kFieldA;
      case 'b':
        return kFieldB;
      case 'c':
        return kFieldC;
      case 'd':
        return kFieldD;
      case 'e':
        return kFieldE;
      case 'f':
        return kFieldF;
      case 'g':
        return kFieldG;
      case 'x':
        return kFieldX;
      case 'y':
        return kFieldY;
      case 'v':
        return kFieldV;
      case 's':
        return kFieldS;
      case 't':
        return kFieldT;
      default:
        return kFieldU;
    }
  }

  static constexpr std::array<std::string_view, 4> kGrades = {"K500C-T", "K500C-T", "B500BT",
                                                              "Ps500"};
  static constexpr std::array<std::string_view, 6> kDiameters = {"8", "10", "12", "16", "20", "25"};
  static constexpr std::array<std::string_view, 5> kEnds = {"", "", "", "L", "M"};
  static constexpr std::array<std::string_view, 8> kRadiusTexts = {"",   "",   "0",   "B",
                                                                   "24", "40", "125", "BYG"};
  static constexpr std::array<std::string_view, 3> kSumNotes = {"b+", "c+", "a+"};
  struct SumNoteColumn {
    char letter;
    int field;
  };
  static constexpr std::array<SumNoteColumn, 11> kSumNoteColumns = {{{'c', kFieldC},
                                                                     {'d', kFieldD},
                                                                     {'e', kFieldE},
                                                                     {'f', kFieldF},
                                                                     {'g', kFieldG},
                                                                     {'x', kFieldX},
                                                                     {'y', kFieldY},
                                                                     {'v', kFieldV},
                                                                     {'s', kFieldS},
                                                                     {'t', kFieldT},
                                                                     {'u', kFieldU}}};
  static constexpr std::array<std::string_view, 3> kFreeTexts = {
      "Se ritning K-12", "Bockas p\xE5 plats", "Tillh\xF6r etapp 2"};
  static constexpr std::array<GeneratedShape, 3> kDifferenceShapes = {
      {{"B", "ab", ""}, {"C", "abc", ""}, {"A", "a", ""}}};
  static constexpr std::array<std::string_view, 4> kElementCodes = {"SB", "SBE", "FL", "B"};

  std::mt19937 random_;
};

// Whether a difference group ("DIFF") stands within two rows of `row`.
inline bool InDifferenceGroup(const SchedulePage& page, int row) {
  for (int near = std::max(1, row - 2); near <= std::min(kRowsPerPage, row + 2); ++near) {
    if (TrimView(page.Row(near).NoStpGrp.view()) == "DIFF") return true;
  }
  return false;
}

// A computed bar with a mark and a plain number in a, away from difference groups: a
// row a test can change in a known way (a longer a, another grade) and find again.
inline bool IsPlainBar(const SchedulePage& page, int row) {
  const ScheduleRow& bar = page.Row(row);
  return (IsBentBar(bar.RowKind) || IsStraightBar(bar.RowKind)) && bar.Weight > 0.0 &&
         !TrimView(bar.Litt.view()).empty() && !InDifferenceGroup(page, row) &&
         StrToIntDefault(bar.A.view(), 0) > 0 &&
         bar.A.view().find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace koltra::test
