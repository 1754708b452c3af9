// The definition sheet of one of the document's own shapes, as the bundle prints it:
// the heading lines, the shape's code and the items it is built of, one per line, and
// the shape's picture beside them.
#pragma once

#include <string>
#include <vector>

namespace koltra {

class Canvas;
class OwnType;
struct PrintTarget;

struct PrintRect;

// Where the shape's picture goes, in units (y up, the page top at 0).
PrintRect OwnTypePictureArea(const PrintTarget& target);

// Draws the sheet on the page the run has started. Texts are Windows-1252.
bool PrintOwnTypeSheet(const OwnType& type, const std::vector<std::string>& headingLines,
                       Canvas& canvas, const PrintTarget& target);

}  // namespace koltra
