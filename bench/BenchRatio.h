// Timing the project's work beside the bare cost of the same work in one run: each
// iteration runs both, so that the machine's state weighs on them alike, and the
// benchmark reports the work's time and the ratio work / bare.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace koltra::bench {

// Runs `work` then `bare` once per iteration. The iteration time is the work's time
// (register the benchmark with UseManualTime); the counters give the bare time in
// milliseconds and the ratio of the two totals.
template <class Work, class Bare>
void MeasureBesideBare(benchmark::State& state, Work&& work, Bare&& bare) {
  using Clock = std::chrono::steady_clock;
  double workSeconds = 0;
  double bareSeconds = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    work();
    const Clock::time_point middle = Clock::now();
    bare();
    const Clock::time_point end = Clock::now();
    const double workTime = std::chrono::duration<double>(middle - start).count();
    workSeconds += workTime;
    bareSeconds += std::chrono::duration<double>(end - middle).count();
    state.SetIterationTime(workTime);
  }
  const double iterations = static_cast<double>(state.iterations());
  if (iterations > 0 && bareSeconds > 0) {
    state.counters["bare_ms"] = 1000.0 * bareSeconds / iterations;
    state.counters["ratio"] = workSeconds / bareSeconds;
  }
}

}  // namespace koltra::bench
