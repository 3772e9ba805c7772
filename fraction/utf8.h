// UTF-8, internal to the library and the program: characters the text
// files and records bring in other encodings are kept as UTF-8.

#ifndef FRACTION_UTF8_H_
#define FRACTION_UTF8_H_

#include <string>

namespace fraction_utf8 {

// The character every undecodable one becomes.
inline constexpr char32_t kReplacement = 0xFFFD;

// Appends `character` in UTF-8: U+041F -> D0 9F.
inline void append(std::string& text, char32_t character) {
  if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    character = kReplacement;
  }
  const auto byte = [](char32_t value) { return static_cast<char>(value); };
  if (character < 0x80) {
    text.push_back(byte(character));
  } else if (character < 0x800) {
    text.push_back(byte(0xC0 | (character >> 6)));
    text.push_back(byte(0x80 | (character & 0x3F)));
  } else if (character < 0x10000) {
    text.push_back(byte(0xE0 | (character >> 12)));
    text.push_back(byte(0x80 | ((character >> 6) & 0x3F)));
    text.push_back(byte(0x80 | (character & 0x3F)));
  } else {
    text.push_back(byte(0xF0 | (character >> 18)));
    text.push_back(byte(0x80 | ((character >> 12) & 0x3F)));
    text.push_back(byte(0x80 | ((character >> 6) & 0x3F)));
    text.push_back(byte(0x80 | (character & 0x3F)));
  }
}

}  // namespace fraction_utf8

#endif  // FRACTION_UTF8_H_
