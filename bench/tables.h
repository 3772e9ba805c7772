// The tables of ratios the benchmark ends with: each cell a ratio of
// medians, one contender's time over another's on the same values.

#ifndef BENCH_TABLES_H_
#define BENCH_TABLES_H_

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace fractions::bench {

// A reporter that passes every run on to `shown`, the one the command line
// chose, and prints the tables after it: on standard output after the
// console format, and on standard error after JSON or CSV, so that the
// output stays that format alone. `earlier` names the commit whose library
// ran as the contender "at-<earlier>", or is empty where none did.
std::unique_ptr<benchmark::BenchmarkReporter> ratioReporter(
    benchmark::BenchmarkReporter* shown, const std::string& earlier);

}  // namespace fractions::bench

#endif  // BENCH_TABLES_H_
