// koltra-cli's commands as a batch user runs them, each beside a command that does
// the bare part of the same work on the same file, in the same run: the CPU time of
// the child processes (user + system) and the peak memory of the command.
//   dump (no recompute)  beside  convert to XML (no recompute)   goal: ratio ≤ 1.5, ≤ 40 MiB
//   summary              beside  convert --recompute open        goal: ratio ≤ 1.0
// and the peak memory of each command on 1000 pages.
// Documents of 10, 100 and 1000 pages, in ascending, descending and shuffled page order;
// the summary's pages are varied (VariedPage), as its cost grows with the records.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PageOrder.h"
#include "SampleDocument.h"
#include "core/Concat.h"

extern char** environ;

namespace {

using koltra::bench::BenchDocument;
using koltra::bench::PageOrder;

struct ChildCost {
  double cpuSeconds = 0;
  double peakMiB = 0;
  bool ok = false;
};

double Seconds(const timeval& time) {
  return time.tv_sec + time.tv_usec / 1e6;
}

// Runs koltra-cli with `arguments`, its standard output thrown away.
ChildCost RunCli(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {KOLTRA_CLI_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  ChildCost cost;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) == child) {
      cost.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
      cost.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
      cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return cost;
}

// The generated document of `pages` pages as a KTX file holding them in `order`.
const BenchDocument& Document(int pages, PageOrder order,
                              koltra::SchedulePage (*makePage)(int) = koltra::bench::SamplePage) {
  return koltra::bench::OrderedDocument(".ktx", makePage, pages, order);
}

// Each iteration runs the command and its bare twin; the iteration time is the
// command's CPU time.
void MeasureCommands(benchmark::State& state, const std::vector<std::string>& work,
                     const std::vector<std::string>& bare) {
  double workSeconds = 0;
  double bareSeconds = 0;
  double peak = 0;
  for (auto _ : state) {
    const ChildCost done = RunCli(work);
    const ChildCost baseline = RunCli(bare);
    if (!done.ok || !baseline.ok) {
      state.SkipWithError("koltra-cli failed");
      return;
    }
    workSeconds += done.cpuSeconds;
    bareSeconds += baseline.cpuSeconds;
    peak = std::max(peak, done.peakMiB);
    state.SetIterationTime(done.cpuSeconds);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = 1000.0 * bareSeconds / iterations;
  state.counters["ratio"] = bareSeconds > 0 ? workSeconds / bareSeconds : 0;
  state.counters["peak_MiB"] = peak;
}

void BM_DumpBesideConvert(benchmark::State& state, PageOrder order) {
  const BenchDocument& document = Document(static_cast<int>(state.range(0)), order);
  MeasureCommands(
      state, {"dump", document.Source(), "--recompute", "none"},
      {"convert", document.Source(), document.Path("converted.XML"), "--recompute", "none"});
}

void BM_SummaryBesideConvertOpen(benchmark::State& state, PageOrder order) {
  const BenchDocument& document =
      Document(static_cast<int>(state.range(0)), order, koltra::bench::VariedPage);
  MeasureCommands(
      state, {"summary", document.Source()},
      {"convert", document.Source(), document.Path("converted.XML"), "--recompute", "open"});
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_DumpBesideConvert, Ascending, PageOrder::Ascending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DumpBesideConvert, Descending, PageOrder::Descending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DumpBesideConvert, Shuffled, PageOrder::Shuffled)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SummaryBesideConvertOpen, Ascending, PageOrder::Ascending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SummaryBesideConvertOpen, Descending, PageOrder::Descending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SummaryBesideConvertOpen, Shuffled, PageOrder::Shuffled)->Apply(Sizes);

// The peak memory of each command on the 1000-page document, each run once an
// iteration: what a batch user needs free to run it.
void BM_PeakMemoryOfEachCommand(benchmark::State& state) {
  const BenchDocument& document = Document(1000, PageOrder::Shuffled);
  const std::string& file = document.Source();
  const std::vector<std::pair<std::string, std::vector<std::string>>> commands = {
      {"dump", {"dump", file, "--recompute", "none"}},
      {"dump_open", {"dump", file}},
      {"convert", {"convert", file, document.Path("converted.XML"), "--recompute", "none"}},
      {"convert_open", {"convert", file, document.Path("computed.XML")}},
      {"summary", {"summary", file}},
      {"pdf", {"pdf", file, "-o", document.Path("sheets.pdf")}},
      {"bvbs", {"bvbs", file, "-o", document.Path("bars.abs")}},
  };
  std::map<std::string, double> peaks;
  for (auto _ : state) {
    for (const auto& [name, arguments] : commands) {
      const ChildCost done = RunCli(arguments);
      if (!done.ok) {
        state.SkipWithError(koltra::Concat({"koltra-cli ", name, " failed"}).c_str());
        return;
      }
      peaks[name] = std::max(peaks[name], done.peakMiB);
    }
  }
  for (const auto& [name, peak] : peaks) state.counters[name + "_MiB"] = peak;
}
BENCHMARK(BM_PeakMemoryOfEachCommand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
