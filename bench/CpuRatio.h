// Timing the project's work beside the bare cost of the same work in one run, in
// CPU time of the running thread: on a shared machine the wall time of a run also
// holds the time others took the processor, and a file written with a flush to disk
// waits for the device, which is no work of either side.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

namespace koltra::bench {

// The CPU seconds the calling thread has used (user and system).
inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// As MeasureBesideBare (BenchRatio.h), in CPU time: runs `prepare` untimed, then
// `work` and `bare` once per iteration; the iteration time is the work's CPU time
// (register with UseManualTime), the counters the bare CPU time in milliseconds, the
// ratio of the two totals and the work's wall time in milliseconds.
template <class Prepare, class Work, class Bare>
void MeasureCpuBesideBare(benchmark::State& state, Prepare&& prepare, Work&& work, Bare&& bare) {
  using Clock = std::chrono::steady_clock;
  double workSeconds = 0;
  double bareSeconds = 0;
  double workWallSeconds = 0;
  for (auto _ : state) {
    prepare();
    const Clock::time_point wallStart = Clock::now();
    const double start = ThreadCpuSeconds();
    work();
    const double middle = ThreadCpuSeconds();
    workWallSeconds += std::chrono::duration<double>(Clock::now() - wallStart).count();
    bare();
    const double end = ThreadCpuSeconds();
    workSeconds += middle - start;
    bareSeconds += end - middle;
    state.SetIterationTime(middle - start);
  }
  const double iterations = static_cast<double>(state.iterations());
  if (iterations > 0 && bareSeconds > 0) {
    state.counters["bare_ms"] = 1000.0 * bareSeconds / iterations;
    state.counters["ratio"] = workSeconds / bareSeconds;
    // What the user waits, others' use of the processor included.
    state.counters["wall_ms"] = 1000.0 * workWallSeconds / iterations;
  }
}

template <class Work, class Bare>
void MeasureCpuBesideBare(benchmark::State& state, Work&& work, Bare&& bare) {
  MeasureCpuBesideBare(
      state, [] {}, work, bare);
}

}  // namespace koltra::bench
