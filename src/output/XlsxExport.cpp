// The workbook through libxlsxwriter, which writes a whole workbook into a file of its
// own: that file is made in the temporary folder and its bytes then replace the target
// in one rename.
#include "output/XlsxExport.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "core/AtomicFile.h"

namespace koltra {
namespace {

// Column widths in characters of the default font: room for a short number, and no
// column wider than a long remark.
constexpr double kMinColumnWidth = 5.0;
constexpr double kMaxColumnWidth = 40.0;
// The bold heading and the filter button take about this much more than the text.
constexpr double kColumnPadding = 2.0;

std::size_t CharacterCount(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A scratch file for the library, removed when done.
class ScratchFile {
 public:
  ScratchFile() {
    std::error_code ignored;
    std::string name =
        (std::filesystem::temp_directory_path(ignored) / "koltra-xlsx-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return;
    ::close(fd);
    path_ = name;
  }
  ~ScratchFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

class Workbook {
 public:
  explicit Workbook(const std::string& path) {
    lxw_workbook_options options{};
    book_ = workbook_new_opt(path.c_str(), &options);
    if (!book_) return;
    heading_ = workbook_add_format(book_);
    format_set_bold(heading_);
  }
  ~Workbook() {
    // A workbook not closed is closed (and freed) here; its file is not used.
    if (book_) workbook_close(book_);
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  bool AddSheet(const char* name, const SheetTable& table) {
    if (!book_) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book_, name);
    if (!sheet) return false;
    std::vector<double> widths(table.Headings.size(), kMinColumnWidth);
    const auto widen = [&widths](std::size_t column, const std::string& text) {
      if (column >= widths.size()) widths.resize(column + 1, kMinColumnWidth);
      widths[column] =
          std::max(widths[column], static_cast<double>(CharacterCount(text)) + kColumnPadding);
    };
    bool written = true;
    for (std::size_t c = 0; c < table.Headings.size(); ++c) {
      written &= worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                        table.Headings[c].c_str(), heading_) == LXW_NO_ERROR;
      widen(c, table.Headings[c]);
    }
    lxw_row_t row = 1;
    for (const std::vector<SheetCell>& line : table.Lines) {
      for (std::size_t c = 0; c < line.size(); ++c) {
        const SheetCell& cell = line[c];
        const auto column = static_cast<lxw_col_t>(c);
        if (cell.IsNumber)
          written &= worksheet_write_number(sheet, row, column, cell.Value,
                                            NumberFormat(cell.Decimals)) == LXW_NO_ERROR;
        else if (!cell.Text.empty())
          written &= worksheet_write_string(sheet, row, column, cell.Text.c_str(), nullptr) ==
                     LXW_NO_ERROR;
        widen(c, cell.Text);
      }
      ++row;
    }
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const auto column = static_cast<lxw_col_t>(c);
      written &= worksheet_set_column(sheet, column, column, std::min(widths[c], kMaxColumnWidth),
                                      nullptr) == LXW_NO_ERROR;
    }
    worksheet_freeze_panes(sheet, 1, 0);
    return written;
  }

  bool Close() {
    if (!book_) return false;
    const lxw_error result = workbook_close(book_);
    book_ = nullptr;
    return result == LXW_NO_ERROR;
  }

 private:
  // "0", "0.0", "0.00", … for a number shown with its decimals; none for a typed number.
  lxw_format* NumberFormat(int decimals) {
    if (decimals < 0) return nullptr;
    lxw_format*& format = numberFormats_[decimals];
    if (!format) {
      format = workbook_add_format(book_);
      std::string code = "0";
      if (decimals > 0) code += "." + std::string(static_cast<std::size_t>(decimals), '0');
      format_set_num_format(format, code.c_str());
    }
    return format;
  }

  lxw_workbook* book_ = nullptr;
  lxw_format* heading_ = nullptr;
  std::map<int, lxw_format*> numberFormats_;
};

}  // namespace

bool XlsxWorkbookBytes(const SheetTable& rows, const SheetTable& summary, std::string& bytes,
                       std::string& error) {
  const ScratchFile scratch;
  bool made = !scratch.Path().empty();
  if (made) {
    Workbook book(scratch.Path());
    made = book.AddSheet(kRowsSheetName, rows) && book.AddSheet(kSummarySheetName, summary) &&
           book.Close();
  }
  if (!made || !ReadWholeFile(scratch.Path(), bytes) || bytes.empty()) {
    error = "arbetsboken kunde inte skapas i den tillfälliga mappen";
    return false;
  }
  return true;
}

bool WriteXlsxWorkbook(const std::string& path, const SheetTable& rows, const SheetTable& summary,
                       std::string& error) {
  std::string bytes;
  if (!XlsxWorkbookBytes(rows, summary, bytes, error)) return false;
  return WriteFileAtomically(path, bytes, &error);
}

}  // namespace koltra
