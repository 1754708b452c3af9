// Generated documents whose files hold their pages in ascending, descending or
// shuffled order of schedule number, each written once per run.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <tuple>

#include "SampleDocument.h"
#include "document/PageHandler.h"

namespace koltra::bench {

enum class PageOrder { Ascending, Descending, Shuffled };

// Reorders the sorted pages of `document` before it is saved (BenchDocument's arrange).
inline void ArrangePages(PageHandler& document, PageOrder order) {
  SchedulePage* first = document.UnsortedPagesForTests();
  auto last = first + document.PageCount();
  if (order == PageOrder::Descending) std::reverse(first, last);
  if (order == PageOrder::Shuffled) {
    std::mt19937 random(20261213);
    std::shuffle(first, last, random);
  }
}

// The file of `pages` pages made by `makePage`, in `order`, saved in the format of
// `extension` the first time it is asked for.
inline const BenchDocument& OrderedDocument(const std::string& extension,
                                            SchedulePage (*makePage)(int), int pages,
                                            PageOrder order) {
  using Key = std::tuple<std::string, SchedulePage (*)(int), int, PageOrder>;
  static std::map<Key, BenchDocument> files;
  const Key key{extension, makePage, pages, order};
  auto found = files.find(key);
  if (found == files.end()) {
    found = files
                .try_emplace(key, extension, makePage, pages,
                             [order](PageHandler& document) { ArrangePages(document, order); })
                .first;
  }
  return found->second;
}

}  // namespace koltra::bench
