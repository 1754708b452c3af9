// Speed of writing schedule sheets into a PDF file: the print run over a generated
// document of 1000 pages through the QPainter canvas, beside the same lines and
// texts drawn straight with QPainter into a QPdfWriter (the floor any canvas can
// reach), and the run on a canvas that only keeps the calls (layout work alone).
// Goals: the canvas run within 1.5 × the straight drawing, and at most 15 ms a sheet.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "CpuRatio.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "document/PageHandler.h"
#include "output/Canvas.h"
#include "output/PrintTarget.h"
#include "output/SchedulePrint.h"
#include "qt/PdfDocument.h"

namespace {

using koltra::Canvas;
using koltra::PageHandler;
using koltra::SchedulePage;
using koltra::ScheduleRow;

constexpr int kPages = koltra::kMaxPages;
constexpr std::array<const char*, 6> kShapes = {"", "B", "C", "D", "E", "AV"};
constexpr std::array<const char*, 5> kDims = {"8", "10", "12", "16", "20"};
constexpr std::array<const char*, 4> kRemarks = {"V\xE4gg 1", "Platta, v\xE4st",
                                                 "Bj\xE4lklag \"B\"", "Pelare P12"};

// A bar row with the measures its shape uses; every seventh row is a remark row.
ScheduleRow SampleRow(int page, int row) {
  ScheduleRow bar;
  const int seed = page * 31 + row * 7;
  if (row % 7 == 0) {
    bar.Remarks = kRemarks[static_cast<std::size_t>(seed) % kRemarks.size()];
    return bar;
  }
  const char* shape = kShapes[static_cast<std::size_t>(seed) % kShapes.size()];
  bar.Type = shape;
  bar.Litt = std::to_string(row);
  bar.StlSort = "K500C-T";
  bar.NoGrps = std::to_string(1 + seed % 4);
  bar.NoStpGrp = std::to_string(2 + seed % 9);
  bar.Dim = kDims[static_cast<std::size_t>(seed) % kDims.size()];
  if (shape[0] == '\0' || std::string_view(shape) == "AV") {
    bar.Length = std::to_string(800 + seed % 5000);
  } else {
    bar.A = std::to_string(300 + seed % 2000);
    bar.B = std::to_string(150 + seed % 900);
    if (std::string_view(shape) != "B") bar.C = std::to_string(200 + seed % 400);
  }
  bar.Remarks = kRemarks[static_cast<std::size_t>(seed / 6) % kRemarks.size()];
  return bar;
}

SchedulePage SamplePage(int index) {
  SchedulePage page;
  char number[16];
  std::snprintf(number, sizeof number, "K%04d", index);
  page.FortNo = number;
  page.ObjectRow1 = "Kv. Ekh\xF6jden, hus B";
  page.ObjectRow2 = "Grundl\xE4ggning";
  page.Date = "2024-05-01";
  page.ProjectNo = "P-2417";
  page.DesignedBy = "KL";
  page.CheckedBy = "AB";
  page.Drawing = "K-20.1-" + std::to_string(index % 40);
  for (int row = 1; row <= koltra::kRowsPerPage; ++row) page.Row(row) = SampleRow(index, row);
  return page;
}

// The generated document, recomputed as after opening, and a folder for the files.
class Document {
 public:
  Document() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "koltra-pdf-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    for (int index = 1; index <= kPages; ++index) pages_.AddPage(SamplePage(index), false, false);
    pages_.RecalcAllPages(false);
    positions_.resize(static_cast<std::size_t>(pages_.PageCount()));
    std::iota(positions_.begin(), positions_.end(), 1);
  }
  ~Document() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  PageHandler& Pages() { return pages_; }
  const std::vector<int>& Positions() const { return positions_; }
  std::string File(const char* name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
  PageHandler pages_;
  std::vector<int> positions_;
};

Document& TheDocument() {
  static Document document;
  return document;
}

// One drawing call as the raw replay needs it.
struct Op {
  enum Kind : unsigned char { Text, Line, NewPage } kind;
  int x1, y1, x2, y2;
  int fontHeight, angle, penWidth;
  std::string text;
};

// A canvas that keeps its calls compactly, measuring texts roughly as the
// Liberation faces do; it draws nothing.
class KeepingCanvas : public Canvas {
 public:
  int TextWidth(std::string_view text) const override {
    ++measures;
    return static_cast<int>(text.size()) * Font().Height / 2;
  }
  int TextHeight(std::string_view) const override { return Font().Height; }
  void TextOut(int x, int y, std::string_view text) override {
    ops.push_back({Op::Text, x, y, 0, 0, Font().Height, Font().Angle, 0, std::string(text)});
  }
  void Line(int x1, int y1, int x2, int y2) override {
    ops.push_back({Op::Line, x1, y1, x2, y2, 0, 0, Pen().Width, {}});
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    Line(x1, y1, x2, y1);
    Line(x2, y1, x2, y2);
    Line(x2, y2, x1, y2);
    Line(x1, y2, x1, y1);
  }
  void Ellipse(int, int, int, int) override {}
  void DrawBitmap(int, int, int, int, const koltra::CanvasBitmap&) override {}
  void NewPage() override { ops.push_back({Op::NewPage, 0, 0, 0, 0, 0, 0, 0, {}}); }
  int PageWidth() const override { return 2970; }
  int PageHeight() const override { return 2100; }
  bool SetUnitsPerPixel(int) override { return false; }

  std::vector<Op> ops;
  mutable long measures = 0;
};

const koltra::PrintTarget& PdfTarget() {
  static const koltra::PrintTarget target = koltra::PrintTarget::Pdf(koltra::Settings());
  return target;
}

// The calls of the whole run, recorded once, and the number of texts measured.
struct Recording {
  std::vector<Op> ops;
  long measures = 0;
};
const Recording& RecordedRun() {
  static const Recording recording = [] {
    KeepingCanvas canvas;
    koltra::PrintSchedulePages(TheDocument().Pages(), TheDocument().Positions(), canvas,
                               PdfTarget());
    return Recording{std::move(canvas.ops), canvas.measures};
  }();
  return recording;
}

void CountCalls(benchmark::State& state, const std::vector<Op>& ops) {
  state.counters["measures"] = static_cast<double>(RecordedRun().measures);
  long texts = 0;
  long lines = 0;
  for (const Op& op : ops) {
    texts += op.kind == Op::Text;
    lines += op.kind == Op::Line;
  }
  state.counters["texts"] = static_cast<double>(texts);
  state.counters["lines"] = static_cast<double>(lines);
}

void CountSheets(benchmark::State& state, int sheets) {
  state.counters["sheets"] = sheets;
  state.counters["per_sheet"] = benchmark::Counter(
      sheets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The program's run: every sheet laid out and drawn through the canvas into the file.
bool PrintSheetsToPdf(const std::string& file) {
  Document& document = TheDocument();
  koltra::PdfDocument pdf;
  if (!pdf.Begin(file, std::string(koltra::kSchedulePrintTitle))) return false;
  const bool printed =
      koltra::PrintSchedulePages(document.Pages(), document.Positions(), *pdf.Page(), PdfTarget());
  return pdf.End() && printed;
}

void BM_ScheduleSheetsToPdf(benchmark::State& state) {
  Document& document = TheDocument();
  const std::string file = document.File("sheets.pdf");
  for (auto _ : state)
    if (!PrintSheetsToPdf(file)) state.SkipWithError("print run failed");
  CountSheets(state, kPages);
  CountCalls(state, RecordedRun().ops);
  state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
}
BENCHMARK(BM_ScheduleSheetsToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same texts and lines in the same fonts and pens, straight into the writer: the
// floor of any canvas.
void DrawStraightToPdf(const std::vector<Op>& ops, const std::string& file) {
  QPdfWriter writer(QString::fromStdString(file));
  writer.setResolution(254);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
  QPainter painter(&writer);
  // One font per height, made once: the em of Liberation Sans is 0.895 of its cell.
  std::map<int, std::pair<QFont, double>> fonts;
  int fontHeight = -1;
  int penWidth = -1;
  double ascent = 0;
  for (const Op& op : ops) {
    switch (op.kind) {
      case Op::Text: {
        if (op.fontHeight != fontHeight) {
          fontHeight = op.fontHeight;
          auto found = fonts.find(fontHeight);
          if (found == fonts.end()) {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPointSizeF(std::max(1, fontHeight) * 0.895 * 72.0 / 254.0);
            found = fonts
                        .emplace(fontHeight,
                                 std::make_pair(font, QFontMetricsF(font, &writer).ascent()))
                        .first;
          }
          painter.setFont(found->second.first);
          ascent = found->second.second;
        }
        const QString text =
            QString::fromUtf8(op.text.data(), static_cast<qsizetype>(op.text.size()));
        if (op.angle != 0) {
          painter.save();
          painter.translate(op.x1, -op.y1);
          painter.rotate(-op.angle / 10.0);
          painter.drawText(QPointF(0, ascent), text);
          painter.restore();
        } else {
          painter.drawText(QPointF(op.x1, -op.y1 + ascent), text);
        }
        break;
      }
      case Op::Line:
        if (op.penWidth != penWidth) {
          penWidth = op.penWidth;
          painter.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        painter.drawLine(QPointF(op.x1, -op.y1), QPointF(op.x2, -op.y2));
        break;
      case Op::NewPage:
        writer.newPage();
        break;
    }
  }
  painter.end();
}

void BM_RawQPainterToPdf(benchmark::State& state) {
  const std::vector<Op>& ops = RecordedRun().ops;
  const std::string file = TheDocument().File("raw.pdf");
  for (auto _ : state) DrawStraightToPdf(ops, file);
  CountSheets(state, kPages);
  CountCalls(state, ops);
}
BENCHMARK(BM_RawQPainterToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The program's run and the straight drawing one after the other in each iteration,
// in CPU time: the ratio of the two is what the canvas and the layout cost on top.
void BM_ScheduleSheetsBesideStraightDrawing(benchmark::State& state) {
  const std::vector<Op>& ops = RecordedRun().ops;
  const std::string work = TheDocument().File("sheets-beside.pdf");
  const std::string bare = TheDocument().File("raw-beside.pdf");
  koltra::bench::MeasureCpuBesideBare(
      state,
      [&] {
        if (!PrintSheetsToPdf(work)) state.SkipWithError("print run failed");
      },
      [&] { DrawStraightToPdf(ops, bare); });
  CountSheets(state, kPages);
}
BENCHMARK(BM_ScheduleSheetsBesideStraightDrawing)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The same calls replayed through the canvas: what the canvas adds to the drawing,
// without the layout work and the measuring of the forms.
void BM_CanvasReplayToPdf(benchmark::State& state) {
  const std::vector<Op>& ops = RecordedRun().ops;
  const std::string file = TheDocument().File("replay.pdf");
  for (auto _ : state) {
    koltra::PdfDocument pdf;
    if (!pdf.Begin(file, "replay")) state.SkipWithError("begin failed");
    Canvas& canvas = *pdf.Page();
    for (const Op& op : ops) {
      switch (op.kind) {
        case Op::Text:
          canvas.SetFontHeight(op.fontHeight);
          canvas.SetFontAngle(op.angle);
          canvas.TextOut(op.x1, op.y1, op.text);
          break;
        case Op::Line: {
          koltra::CanvasPen pen = canvas.Pen();
          pen.Width = op.penWidth;
          canvas.SetPen(pen);
          canvas.Line(op.x1, op.y1, op.x2, op.y2);
          break;
        }
        case Op::NewPage:
          pdf.NewPage();
          break;
      }
    }
    pdf.End();
  }
  CountSheets(state, kPages);
}
BENCHMARK(BM_CanvasReplayToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The print run without a PDF: preparing, summing and laying out the sheets.
void BM_ScheduleSheetsLayoutOnly(benchmark::State& state) {
  Document& document = TheDocument();
  for (auto _ : state) {
    KeepingCanvas canvas;
    koltra::PrintSchedulePages(document.Pages(), document.Positions(), canvas, PdfTarget());
    benchmark::DoNotOptimize(canvas.ops.data());
  }
  CountSheets(state, kPages);
}
BENCHMARK(BM_ScheduleSheetsLayoutOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

// Fonts and the PDF writer need a GUI application; without a display Qt draws offscreen.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
