// The four operations on any two fractions against the long way: the
// wrapped products over their gcd, taken on 64-bit magnitudes. The input is
// 16 bytes: numerator and denominator of each operand, little-endian.

#include <cstdint>
#include <cstdlib>
#include <numeric>

#include "fraction/fraction.h"

namespace {

std::int32_t partAt(const std::uint8_t* bytes) {
  std::uint32_t bits = 0;
  for (int index = 3; index >= 0; --index) bits = (bits << 8) | bytes[index];
  return static_cast<std::int32_t>(bits);
}

Fraction fractionAt(const std::uint8_t* bytes) {
  unsigned char record[Fraction::kRecordSize] = {};
  for (int index = 0; index < 8; ++index) record[index] = bytes[index];
  Fraction fraction;
  fraction.decodeRecord(record);
  return fraction;
}

void expectReduced(const Fraction& result, std::uint32_t numerator_bits,
                   std::uint32_t denominator_bits) {
  const auto numerator = static_cast<std::int32_t>(numerator_bits);
  const auto denominator = static_cast<std::int32_t>(denominator_bits);
  const std::int64_t divisor =
      std::gcd(std::llabs(numerator), std::llabs(denominator));
  const std::int64_t expected_numerator =
      divisor == 0 ? 0 : numerator / divisor;
  const std::int64_t expected_denominator =
      divisor == 0 ? 0 : denominator / divisor;
  if (result.getNumerator() != expected_numerator ||
      result.getDenominator() != expected_denominator || result.getText()[0]) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 16) return 0;
  const Fraction a = fractionAt(data);
  const Fraction b = fractionAt(data + 8);
  const auto n1 = static_cast<std::uint32_t>(partAt(data));
  const auto d1 = static_cast<std::uint32_t>(partAt(data + 4));
  const auto n2 = static_cast<std::uint32_t>(partAt(data + 8));
  const auto d2 = static_cast<std::uint32_t>(partAt(data + 12));
  expectReduced(a + b, n1 * d2 + d1 * n2, d1 * d2);
  expectReduced(a - b, n1 * d2 - d1 * n2, d1 * d2);
  expectReduced(a * b, n1 * n2, d1 * d2);
  expectReduced(a / b, n1 * d2, d1 * n2);
  return 0;
}
