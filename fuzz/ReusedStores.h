// The document and the mesh page store that every run of a harness reads into. A new
// document holds a thousand empty pages (some 6 MB) and a new mesh store three hundred:
// making them anew for each input costs far more than reading most inputs. Instead one
// of each serves every run, emptied before it is handed out: the slots a reader can
// have written (the scratch slot, the pages it added and the one after them) get what
// a new store holds.
#pragma once

#include <algorithm>
#include <cstddef>

#include "core/ScheduleRecords.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"

namespace koltra::fuzz {

inline PageHandler& EmptiedDocument() {
  static PageHandler document;
  document.ClearPages();
  document.SaveSelection.clear();
  document.FileName.clear();
  return document;
}

inline MeshPageHandler& EmptiedMeshPages() {
  static MeshPageHandler store;
  const std::size_t last = store.MeshPages.size() - 1;
  const std::size_t written =
      std::min(static_cast<std::size_t>(std::max(store.Count, 0)) + 1, last);
  for (std::size_t i = 0; i <= written; ++i) store.MeshPages[i] = MeshPage();
  store.MeshPages[last] = MeshPage();
  store.Clear();
  return store;
}

}  // namespace koltra::fuzz
