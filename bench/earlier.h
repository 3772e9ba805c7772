// The boundary between the benchmark and a module built from an earlier
// commit's library (earlier_module.cpp), which the benchmark loads beside
// its own. The two sides are built against two different Fraction types of
// one name, so the module keeps every name of its own to itself (it is
// linked with its symbols bound inside it) and gives the benchmark one
// table of functions, on the operands both sides share.

#ifndef BENCH_EARLIER_H_
#define BENCH_EARLIER_H_

#include <cstddef>
#include <cstdint>

#include "operands.h"
#include "passes.h"

namespace fractions::bench {

struct EarlierLibrary {
  // The library's own values for `workload`, made (and for chains
  // computed) by the earlier library, for the calls below.
  void* (*prepare)(const Workload& workload);
  void (*release)(void* operands);
  // One pass of `operation` along `walk`, as arithmeticPass.
  std::uint32_t (*pass)(const void* operands, Operation operation, Walk walk);
  // The result of `operation` on the pair at `index`.
  Parts (*result)(const void* operands, Operation operation, std::size_t index);
};

}  // namespace fractions::bench

// The module's one entry point, found by its name.
extern "C" const fractions::bench::EarlierLibrary* fractionBenchEarlier();

#endif  // BENCH_EARLIER_H_
