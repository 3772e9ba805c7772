// Windows-1251, the code page of the Russian locale on Windows, where a
// Russian letter takes one byte: the records keep a text's first character
// in it, and older Notepads save "ANSI" text in it.
// Internal: the library and the program share it, its users do not see it.

#ifndef FILES_WINDOWS1251_H_
#define FILES_WINDOWS1251_H_

#include <cstddef>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

#include "files/utf8.h"

namespace fractions::files::windows1251 {

// 80 to BF; C0 to FF are А to я, U+0410 to U+044F, and 00 to 7F are ASCII.
// 98 is the one byte the code page leaves unassigned.
inline constexpr char32_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};
inline constexpr char32_t kCyrillicA = 0x0410;
inline constexpr unsigned char kByteOfA = 0xC0;

// The character `byte` stands for: 41 -> 'A', CF -> U+041F, 98 -> U+FFFD.
constexpr char32_t characterOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= kByteOfA) return kCyrillicA + (byte - kByteOfA);
  return kUpperHalf[byte - 0x80];
}

// The byte that stands for `character`, or nothing for one the code page
// lacks: U+041F -> CF, U+00E9 -> nothing.
constexpr std::optional<unsigned char> byteOf(char32_t character) {
  if (character < 0x80) return static_cast<unsigned char>(character);
  if (character >= kCyrillicA && character < kCyrillicA + 64) {
    return static_cast<unsigned char>(kByteOfA + (character - kCyrillicA));
  }
  if (character == utf8::kReplacement) return std::nullopt;
  for (std::size_t index = 0; index < std::size(kUpperHalf); ++index) {
    if (kUpperHalf[index] == character) {
      return static_cast<unsigned char>(0x80 + index);
    }
  }
  return std::nullopt;
}

// `text` read as Windows-1251, in UTF-8: CF F0 E8 -> "При".
inline std::string toUtf8(std::string_view text) {
  const auto characterAt = [](char byte) {
    return characterOf(static_cast<unsigned char>(byte));
  };
  const std::size_t length =
      std::accumulate(text.begin(), text.end(), std::size_t{0},
                      [&](std::size_t sum, char byte) {
                        return sum + utf8::lengthOf(characterAt(byte));
                      });
  std::string converted;
  converted.reserve(length);
  for (const char byte : text) {
    utf8::append(converted, characterAt(byte));
  }
  return converted;
}

}  // namespace fractions::files::windows1251

#endif  // FILES_WINDOWS1251_H_
