// Where the girder window's answer goes: it opens on an empty row or on a girder row
// of the page on screen, and what it gives back replaces that row as one step that
// can be undone.
#pragma once

#include "core/ScheduleRecords.h"

namespace koltra {

class PageHandler;
class UndoHandler;
struct EditReport;

// Whether the girder window opens on `row`: an empty row or a girder row.
bool OpensGirderWindow(const ScheduleRow& row);

// Row `Row` (1..20) of the working page, the grid's active cell being in column `Col`.
struct GirderRowPlace {
  SchedulePage& Page;
  int Row = 0;
  int Col = 0;
};

// `answer` replaces the row at `place` after an undo snapshot of the page; the page
// handler then checks it as a girder row (valid by its weight and count), its lines
// going into `report`. False, with nothing changed, for a row outside 1..20 or one
// the window does not open on.
bool PutGirderRow(const ScheduleRow& answer, const GirderRowPlace& place, UndoHandler& undo,
                  PageHandler& pages, EditReport& report);

}  // namespace koltra
