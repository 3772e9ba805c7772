// UTF-8, internal to the library and the program: characters the text
// files and records bring in other encodings are kept as UTF-8.

#ifndef FILES_UTF8_H_
#define FILES_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace fractions::files::utf8 {

// The character every undecodable one becomes.
inline constexpr char32_t kReplacement = 0xFFFD;
// The most bytes one character takes.
inline constexpr std::size_t kLongestCharacter = 4;

// Whether `character` is one UTF-8 may carry: no surrogate, nothing past
// U+10FFFF.
constexpr bool isScalarValue(char32_t character) {
  return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

// The bytes `character` takes in UTF-8, as append writes it (U+FFFD for
// what UTF-8 may not carry): U+041F -> 2.
constexpr std::size_t lengthOf(char32_t character) {
  if (!isScalarValue(character)) character = kReplacement;
  if (character < 0x80) return 1;
  if (character < 0x800) return 2;
  if (character < 0x10000) return 3;
  return 4;
}

// Appends `character` in UTF-8: U+041F -> D0 9F.
inline void append(std::string& text, char32_t character) {
  if (!isScalarValue(character)) character = kReplacement;
  const auto byte = [](char32_t value) { return static_cast<char>(value); };
  switch (lengthOf(character)) {
    case 1:
      text.push_back(byte(character));
      break;
    case 2:
      text.push_back(byte(0xC0 | (character >> 6)));
      text.push_back(byte(0x80 | (character & 0x3F)));
      break;
    case 3:
      text.push_back(byte(0xE0 | (character >> 12)));
      text.push_back(byte(0x80 | ((character >> 6) & 0x3F)));
      text.push_back(byte(0x80 | (character & 0x3F)));
      break;
    default:
      text.push_back(byte(0xF0 | (character >> 18)));
      text.push_back(byte(0x80 | ((character >> 12) & 0x3F)));
      text.push_back(byte(0x80 | ((character >> 6) & 0x3F)));
      text.push_back(byte(0x80 | (character & 0x3F)));
  }
}

// The bytes of the character a lead byte starts, or 0 for a byte that
// starts none: a continuation byte, C0 and C1 (which only overlong forms
// use), and F5 to FF (which would pass U+10FFFF).
constexpr std::size_t lengthStartedBy(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

constexpr bool isContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Whether `length` bytes are the shortest form of `character`: a longer
// one is overlong, a second spelling of it.
constexpr bool isShortestForm(char32_t character, std::size_t length) {
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return character >= kSmallest[length];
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
constexpr Decoded decodeFirst(std::string_view text) {
  if (text.empty()) return {0, 0, false};
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lengthStartedBy(lead);
  const Decoded invalid = {kReplacement, 1, false};
  if (length == 0 || text.size() < length) return invalid;
  if (length == 1) return {lead, 1, true};
  char32_t character = lead & (0x7F >> length);
  for (const char next : text.substr(1, length - 1)) {
    if (!isContinuation(next)) return invalid;
    character = (character << 6) | (static_cast<unsigned char>(next) & 0x3F);
  }
  if (!isShortestForm(character, length) || !isScalarValue(character)) {
    return invalid;
  }
  return {character, length, true};
}

// Whether all of `text` is well-formed UTF-8, as decodeFirst takes it:
// "При" is, its Windows-1251 bytes CF F0 E8 are not.
constexpr bool isValid(std::string_view text) {
  while (!text.empty()) {
    const Decoded first = decodeFirst(text);
    if (!first.valid) return false;
    text.remove_prefix(first.length);
  }
  return true;
}

}  // namespace fractions::files::utf8

#endif  // FILES_UTF8_H_
