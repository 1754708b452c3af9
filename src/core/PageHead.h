// The head of a page, shared by schedule pages and mesh pages. The fields are
// Windows-1252 bytes, cut to their capacities when stored.
#pragma once

#include <string_view>

#include "FixedText.h"

namespace koltra {

// Head fields in their stored order (HeadText1 .. PageRevision), the order of the files
// and of the defaults file's head flags.
inline constexpr int kHeadFieldCount = 20;

struct PageHead {
  // Four further head lines, carried by the text file only (not shown on screen).
  FixedText<40> HeadText1, HeadText2, HeadText3, HeadText4;
  // "Objekt": the four lines that describe the object.
  FixedText<40> ObjectRow1, ObjectRow2, ObjectRow3, ObjectRow4;
  FixedText<15> Date;          // "Datum"
  FixedText<15> DateRev;       // "Rev dat": the date of the latest revision
  FixedText<15> ProjectNo;     // "Uppdr nr": the assignment (project) number
  FixedText<15> Colour1;       // "Färg 1": a colour code ("Vit", "Röd", …) or empty
  FixedText<15> Colour2;       // "Färg 2"
  FixedText<15> DesignedBy;    // "Utförd av"
  FixedText<15> CheckedBy;     // "Granskad av"
  FixedText<15> Drawing;       // "Tillh ritn": the drawing the page belongs to
  FixedText<15> TypePage;      // "Tillh typblad": the type sheet it belongs to
  FixedText<15> FortNo;        // "Förteckn nr": the page's key in its document
  FixedText<15> HeadSpare;     // spare, carried by the text file only
  FixedText<15> PageRevision;  // "Rev": the page's revision letter
};

// Head fields by index (0..19). An index outside reads empty and ignores writes.
std::string_view HeadFieldText(const PageHead& head, int index);
void SetHeadField(PageHead& head, int index, std::string_view text);
// The field's name as used in code, files and JSON ("HeadText1" .. "PageRevision").
std::string_view HeadFieldName(int index);
int HeadFieldCapacity(int index);

}  // namespace koltra
