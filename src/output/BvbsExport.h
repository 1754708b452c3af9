// BVBS files for bending machines: one BF2D record per exported bar row, with the
// extended head (project number, drawing, page revision, mark) before the bar's cut
// length, count, weight per bar, diameter, grade and mandrel diameter, then the geometry
// block as the shape engine writes it, the check sum and CR LF. The text is
// Windows-1252, the character set of the rows themselves.
#pragma once

#include <string>

namespace koltra {

struct ExportRow;
struct ExportRows;

// The record of one bar row; empty when its outline cannot be written as a record.
std::string BvbsRecord(const ExportRow& row);

// The file: every record of `rows` in order.
std::string BvbsFileText(const ExportRows& rows);

// A head value as a record field may hold it: no "@" (the field separator) and no
// control characters, blanks at the ends dropped.
std::string BvbsFieldText(std::string_view text);

}  // namespace koltra
