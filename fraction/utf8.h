// UTF-8, internal to the library and the program: characters the text
// files and records bring in other encodings are kept as UTF-8.

#ifndef FRACTION_UTF8_H_
#define FRACTION_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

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

// The first character of `text` and the bytes it takes: "Пyz" ->
// {U+041F, 2, valid}. A byte that starts no well-formed character (a lone
// continuation byte, a sequence cut short, an overlong form, a surrogate)
// takes 1 byte and is not valid; an empty text gives length 0.
struct Decoded {
  char32_t character;
  std::size_t length;
  bool valid;
};
inline Decoded decodeFirst(std::string_view text) {
  if (text.empty()) return {0, 0, false};
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1, true};
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                                                            : 0;
  const Decoded invalid = {kReplacement, 1, false};
  if (length == 0 || text.size() < length) return invalid;
  char32_t character = lead & (0x7F >> length);
  for (std::size_t index = 1; index < length; ++index) {
    const auto next = static_cast<unsigned char>(text[index]);
    if ((next & 0xC0) != 0x80) return invalid;
    character = (character << 6) | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < kSmallest[length] || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF)) {
    return invalid;
  }
  return {character, length, true};
}

}  // namespace fraction_utf8

#endif  // FRACTION_UTF8_H_
