// Generated schedule pages for the file benchmarks: bars of several shapes, grades
// and diameters with marks, counts, weights and load sizes, and remark rows.
#pragma once

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/ScheduleRecords.h"
#include "document/PageHandler.h"

namespace koltra::bench {

constexpr std::array<const char*, 8> kShapes = {"A", "B", "C", "D", "E", "BL", "AV", "F"};
constexpr std::array<const char*, 5> kGrades = {"B500B", "B500BT", "K500C-T", "B500B", "B500C"};
constexpr std::array<const char*, 6> kDims = {"8", "10", "12", "16", "20", "25"};
constexpr std::array<const char*, 4> kRemarks = {"V\xE4gg 1", "Platta, v\xE4st",
                                                 "Bj\xE4lklag \"B\"", "Pelare P12"};

// A bar row with the measures its shape uses; every fifth row is a remark row.
inline ScheduleRow SampleRow(int page, int row) {
  ScheduleRow bar;
  int seed = page * 31 + row * 7;
  if (row % 5 == 0) {
    bar.Remarks = kRemarks[static_cast<std::size_t>(seed) % kRemarks.size()];
    bar.RowKind = 3900000;
    return bar;
  }
  bar.Type = kShapes[static_cast<std::size_t>(seed) % kShapes.size()];
  bar.Litt = std::to_string(page) + static_cast<char>('a' + row % 20);
  bar.StlSort = kGrades[static_cast<std::size_t>(seed) % kGrades.size()];
  bar.NoGrps = std::to_string(1 + seed % 4);
  bar.NoStpGrp = std::to_string(2 + seed % 9);
  bar.Total = std::to_string((1 + seed % 4) * (2 + seed % 9));
  bar.Dim = kDims[static_cast<std::size_t>(seed) % kDims.size()];
  bar.Length = std::to_string(800 + seed % 5000);
  bar.A = std::to_string(300 + seed % 2000);
  bar.B = std::to_string(150 + seed % 900);
  if (seed % 3 == 0) bar.C = std::to_string(100 + seed % 400);
  if (seed % 4 == 0) bar.V = "45";
  if (seed % 6 == 0) bar.Remarks = kRemarks[static_cast<std::size_t>(seed / 6) % kRemarks.size()];
  bar.Weight = 0.395 * (800 + seed % 5000) / 1000.0 * (1 + seed % 3);
  bar.RowKind = 3100000;
  bar.LoadLength = 300 + seed % 2000;
  bar.LoadWidth = 150 + seed % 900;
  return bar;
}

inline SchedulePage SamplePage(int index) {
  SchedulePage page;
  char number[16];
  std::snprintf(number, sizeof number, "%04d", index);
  page.FortNo = number;
  page.ObjectRow1 = "Kv. Ekh\xF6jden, hus B";
  page.ObjectRow2 = "Grundl\xE4ggning";
  page.Date = "2024-05-01";
  page.ProjectNo = "P-2417";
  page.DesignedBy = "KL";
  page.Drawing = "K-20.1-" + std::to_string(index % 40);
  for (int row = 1; row <= 16; ++row) page.Row(row) = SampleRow(index, row);
  return page;
}

// Shapes of every bending group with the measures each is given: a..f, the angle v
// and the height y.
struct VariedShape {
  const char* code;
  const char* measures;
};
constexpr std::array<VariedShape, 15> kVariedShapes = {{{"A", "a"},
                                                        {"B", "ab"},
                                                        {"BA", "ab"},
                                                        {"C", "abc"},
                                                        {"D", "abv"},
                                                        {"DA", "abv"},
                                                        {"E", "abcv"},
                                                        {"F", "abv"},
                                                        {"K", "abcd"},
                                                        {"L", "abcdef"},
                                                        {"N", "ab"},
                                                        {"S", "aby"},
                                                        {"T", "abcde"},
                                                        {"BL", "ab"},
                                                        {"AV", "a"}}};
constexpr std::array<const char*, 6> kVariedGrades = {"K500C-T", "B500BT", "B500C",
                                                      "Ss260S",  "1.4362", "1.4462"};
constexpr std::array<const char*, 8> kVariedDims = {"6", "8", "10", "12", "16", "20", "25", "32"};

// A page as a large project's schedule holds them: a mark on every bar and, from row
// to row, grades, diameters and shapes of every bending group, some with hooked or
// threaded ends; over a document the combinations fill most of a weight summary's records.
inline SchedulePage VariedPage(int index) {
  SchedulePage page = SamplePage(index);
  for (int row = 1; row <= kRowsPerPage; ++row) {
    ScheduleRow bar;
    // A multiplicative hash, so that neighbouring rows and pages differ in every choice.
    const unsigned seed =
        (static_cast<unsigned>(index) * 2654435761u) ^ (static_cast<unsigned>(row) * 40503u);
    const unsigned mix = seed ^ (seed >> 13);
    if (row % 7 == 0) {
      bar.Remarks = kRemarks[mix % kRemarks.size()];
      bar.RowKind = 3900000;
      page.Row(row) = bar;
      continue;
    }
    const VariedShape& shape = kVariedShapes[(mix >> 3) % kVariedShapes.size()];
    bar.Type = shape.code;
    bar.Litt = std::to_string(index % 100) + static_cast<char>('a' + row);
    bar.StlSort = kVariedGrades[mix % kVariedGrades.size()];
    bar.Dim = kVariedDims[(mix >> 7) % kVariedDims.size()];
    const int pieces = 1 + static_cast<int>((mix >> 11) % 24);
    bar.NoGrps = "1";
    bar.NoStpGrp = std::to_string(pieces);
    bar.Total = std::to_string(pieces);
    const int size = static_cast<int>((mix >> 16) % 900);
    for (const char* letter = shape.measures; *letter != '\0'; ++letter) {
      switch (*letter) {
        case 'a':
          bar.A = std::to_string(400 + 2 * size);
          break;
        case 'b':
          bar.B = std::to_string(200 + size);
          break;
        case 'c':
          bar.C = std::to_string(300 + size / 2);
          break;
        case 'd':
          bar.D = std::to_string(250 + size / 3);
          break;
        case 'e':
          bar.E = std::to_string(200 + size / 4);
          break;
        case 'f':
          bar.F = std::to_string(150 + size / 5);
          break;
        case 'v':
          bar.V = (mix & 1) != 0 ? "45" : "135";
          break;
        case 'y':
          bar.Y = std::to_string(300 + size / 2);
          break;
        default:
          break;
      }
    }
    if (bar.Type.view().back() == 'V') {
      bar.End1 = "M";  // a threaded end: a coupler in the product list
    } else if ((mix >> 5) % 6 == 0) {
      bar.End1 = "L";
      bar.End2 = "L";
    }
    bar.RowKind = 3100000;
    page.Row(row) = bar;
  }
  return page;
}

// A generated document of `pageCount` pages made by `makePage`, saved once into a
// temporary folder (its format chosen by `extension`) and removed with the object.
// `arrange` may reorder the sorted pages before the save, for a file whose pages are
// not in the document's order.
class BenchDocument {
 public:
  BenchDocument(const std::string& extension, SchedulePage (*makePage)(int),
                int pageCount = kMaxPages,
                const std::function<void(PageHandler&)>& arrange = nullptr)
      : extension_(extension) {
    std::string pattern = (std::filesystem::temp_directory_path() / "koltra-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    PageHandler pages;
    for (int index = 1; index <= pageCount; ++index) pages.AddPage(makePage(index), false, false);
    if (arrange) arrange(pages);
    if (!pages.SaveToFile(Source())) std::abort();
  }
  BenchDocument(const BenchDocument&) = delete;
  BenchDocument& operator=(const BenchDocument&) = delete;
  ~BenchDocument() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string Source() const { return File("document"); }
  std::string Target() const { return File("saved"); }
  std::string File(const std::string& stem) const {
    return (folder_ / (stem + extension_)).string();
  }
  // A file of any kind in the document's folder.
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::string extension_;
  std::filesystem::path folder_;
};

}  // namespace koltra::bench
