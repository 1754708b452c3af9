// The documents and bare baselines that bench/count_instructions.sh counts with
// callgrind:
//   counting_tool make PAGES SEED FILE   a generated document (KTX or XML by FILE's
//                                        extension), every page computed as the editor
//                                        does after opening, as a saved file holds it;
//                                        prints how many of its rows are filled
//   counting_tool parse FILE             pugixml's parse of FILE (BareParse)
//   counting_tool parse-walk FILE        the parse and a walk over every node looking at
//                                        its name and value (BareParseAndWalk)
// The baselines run in functions of their own so that callgrind can count them apart
// from the process's start.
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <string>

#include "../tests/GeneratedDocument.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"

namespace {

using koltra::PageHandler;
using koltra::SchedulePage;

int Usage() {
  std::fputs(
      "counting_tool make PAGES SEED FILE | parse FILE | parse-walk FILE\n"
      "  make: a generated document of PAGES pages (KTX or XML by the extension)\n"
      "  parse, parse-walk: pugixml's parse of FILE, and the parse with a walk of its tree\n",
      stderr);
  return 2;
}

// Rows with text in any field: the rows a recompute works on.
int FilledRows(const PageHandler& pages) {
  int filled = 0;
  for (int index = 1; index <= pages.PageCount(); ++index) {
    const SchedulePage& page = pages.PageAt(index);
    for (int row = 1; row <= koltra::kRowsPerPage; ++row) {
      for (std::string_view field : koltra::RowFieldViews(page.Row(row))) {
        if (!koltra::TrimView(field).empty()) {
          ++filled;
          break;
        }
      }
    }
  }
  return filled;
}

int MakeDocument(int pageCount, unsigned seed, const std::string& file) {
  koltra::test::DocumentGenerator generator(seed);
  PageHandler pages;
  for (int number = 1; number <= pageCount; ++number) {
    if (!pages.AddPage(generator.Page(number), false, false)) {
      std::fprintf(stderr, "page %d was not taken\n", number);
      return 1;
    }
  }
  pages.RecalcAllPages(false);
  if (!pages.SaveToFile(file)) {
    std::fprintf(stderr, "cannot save %s\n", file.c_str());
    return 1;
  }
  std::printf("%d\n", FilledRows(pages));
  return 0;
}

// Every node of the tree visited once, its name and value looked at: the least any
// reader of a parsed tree does.
std::size_t WalkTree(pugi::xml_node node) {
  std::size_t bytes = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    bytes += std::strlen(child.name()) + std::strlen(child.value()) + WalkTree(child);
  }
  return bytes;
}

[[gnu::noinline]] bool BareParse(const char* file) {
  pugi::xml_document document;
  return static_cast<bool>(document.load_file(file));
}

[[gnu::noinline]] std::size_t BareParseAndWalk(const char* file) {
  pugi::xml_document document;
  if (!document.load_file(file)) return 0;
  return WalkTree(document) + 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "make" && argc == 5) {
    return MakeDocument(std::atoi(argv[2]), static_cast<unsigned>(std::atol(argv[3])), argv[4]);
  }
  if (command == "parse" && argc == 3) return BareParse(argv[2]) ? 0 : 1;
  if (command == "parse-walk" && argc == 3) return BareParseAndWalk(argv[2]) > 0 ? 0 : 1;
  return Usage();
}
