// The arithmetic's gcd kernels against std::gcd, in both their forms: the
// rounds the processor runs here, and the portable rounds, which an ARM
// build runs and which a constant evaluation takes on x86 too.

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include "src/arithmetic_kernels.h"

namespace {

using fractions::detail::binaryGcds;
using fractions::detail::gcdOfLarge;
using fractions::detail::quickGcd;
using fractions::detail::TwoGcds;
using fractions::detail::twoGcds;
using fractions::detail::unevenGcds;

struct Case {
  std::uint32_t a, b;
};

// Magnitudes as the parts give them, up to 2^31: zeros, ones, equal
// values, powers of two, small values met by large ones, both sides of
// the table's edge, Fibonacci neighbours (the most rounds), and primes
// near the top.
constexpr Case kCases[] = {
    {0, 0},
    {0, 7},
    {12, 0},
    {1, 2147483647},
    {2147483648u, 1},
    {2147483648u, 2147483648u},
    {2147483648u, 3u << 29},
    {63, 64},
    {64, 64},
    {64 * 3, 64 * 5},
    {1u << 20, 3u << 10},
    {2147483647, 2},
    {2147483647, 2147483646},
    {2147483646, 1073741823},
    {1836311903, 1134903170},
    {1000000007, 998244353},
    {36, 2147483640},
    {65536, 4294967u},
};

// The first case whose gcds do not agree with std::gcd's, or -1.
constexpr int firstDisagreement() {
  int index = 0;
  for (const Case& x : kCases) {
    const std::uint32_t g = std::gcd(x.a, x.b);
    if (gcdOfLarge(x.a, x.b) != g || quickGcd(x.a, x.b) != g) return index;
    for (const Case& y : kCases) {
      const std::uint32_t h = std::gcd(y.a, y.b);
      for (const TwoGcds two :
           {binaryGcds(x.a, x.b, y.a, y.b), twoGcds(x.a, x.b, y.a, y.b),
            unevenGcds(x.a, x.b, y.a, y.b)}) {
        if (two.first != g || two.second != h) return index;
      }
    }
    ++index;
  }
  return -1;
}

static_assert(firstDisagreement() == -1,
              "the portable rounds disagree with std::gcd");

TEST(GcdKernelsTest, AgreeWithStdGcd) {
  for (const Case& x : kCases) {
    SCOPED_TRACE(testing::Message() << x.a << ", " << x.b);
    const std::uint32_t g = std::gcd(x.a, x.b);
    EXPECT_EQ(gcdOfLarge(x.a, x.b), g);
    EXPECT_EQ(quickGcd(x.a, x.b), g);
    for (const Case& y : kCases) {
      SCOPED_TRACE(testing::Message() << "with " << y.a << ", " << y.b);
      const std::uint32_t h = std::gcd(y.a, y.b);
      for (const TwoGcds two :
           {binaryGcds(x.a, x.b, y.a, y.b), twoGcds(x.a, x.b, y.a, y.b),
            unevenGcds(x.a, x.b, y.a, y.b)}) {
        EXPECT_EQ(two.first, g);
        EXPECT_EQ(two.second, h);
      }
    }
  }
}

}  // namespace
