// BVBS files for bending machines: one BF2D record per exported bar row, with the
// extended head (project number, drawing, page revision, mark) before the bar's cut
// length, count, weight per bar, diameter, grade and mandrel diameter, then the geometry
// block as the shape engine writes it, the check sum and CR LF. The text is
// Windows-1252, the character set of the rows themselves.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

struct ExportRow;
struct ExportRows;

// The record of one bar row; empty when its outline cannot be written as a record.
std::string BvbsRecord(const ExportRow& row);

// Why a bending machine could not read `record`, in a few Swedish words; empty when it
// can. A readable record has a mark, a cut length and a geometry block of straight legs
// and bends in turn: a leg first, a bend ("w", at most 180° either way, a radius "r"
// only just before it) after each leg, the final "w0" last.
std::string BvbsRecordProblem(std::string_view record);

// The file: every record of `rows` in order.
std::string BvbsFileText(const ExportRows& rows);

// A head value as a record field may hold it: no "@" (the field separator) and no
// control characters, blanks at the ends dropped.
std::string BvbsFieldText(std::string_view text);

}  // namespace koltra
