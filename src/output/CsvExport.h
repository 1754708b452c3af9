// Spreadsheet files of schedules, as Swedish spreadsheet programs open them: UTF-8,
// ";" between fields, "," as the decimal mark, a header line, fields quoted as RFC 4180
// says (a field holding ";", '"', CR or LF is enclosed in '"', its '"' doubled), CR LF
// after each line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koltra {

class PageHandler;

// One field as it stands in a line.
std::string CsvField(std::string_view utf8);
// The fields joined by ";" and ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);
// A number with `decimals` decimals and "," as the decimal mark.
std::string CsvNumber(double value, int decimals);

// Every row of the chosen pages that holds anything: schedule number, row number, the
// 26 fields and the weight per bar (empty for a row without a computed weight). The
// pages are taken as they stand; `rowCount` tells how many rows follow the header.
std::string CsvRows(const PageHandler& pages, const std::vector<int>& positions, int& rowCount);

// The weight summary of the chosen pages, each classified: one line per grade and
// diameter with metres, total, cut and bent weight, then the standard products and the
// total. `weightLines` tells how many of the grade and diameter lines and the standard
// products' line carry a weight (0: nothing to sum).
std::string CsvSummary(const PageHandler& pages, const std::vector<int>& positions,
                       int& weightLines);

}  // namespace koltra
