// Texts with holes: a failure text has "{}" where the file's name or the
// cause goes, and a text is filled in with exactly as many values as it
// has holes, or the program does not compile.

#ifndef FILES_FILLED_IN_H_
#define FILES_FILLED_IN_H_

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fractions::files {

// A text known when the program is compiled, with `kHoles` holes.
template <std::size_t kHoles>
class TextWithHoles {
 public:
  // Implicit, so that a catalogue's text goes straight to filledIn. A
  // text whose count of holes is not kHoles is no constant, which stops
  // the compiler at the call that gave it.
  template <std::size_t kSize>
  // cppcheck-suppress noExplicitConstructor
  consteval TextWithHoles(const char (&text)[kSize])
      : text_(text), size_(kSize - 1) {
    if (holesIn(text, size_) != kHoles) {
      throw "the text's holes are not its values";
    }
  }

  std::string_view text() const { return {text_, size_}; }

 private:
  // Counted by hand: string_view's search compares pointers, which a
  // build with UndefinedBehaviorSanitizer no longer takes for a constant.
  static constexpr std::size_t holesIn(const char* text, std::size_t size) {
    std::size_t holes = 0;
    for (std::size_t at = 0; at + 1 < size; ++at) {
      if (text[at] == '{' && text[at + 1] == '}') {
        ++holes;
        ++at;
      }
    }
    return holes;
  }

  const char* text_;
  std::size_t size_;
};

// `text` with each "{}" taken by the next of `values`.
inline std::string fillHoles(std::string_view text,
                             std::initializer_list<std::string_view> values) {
  std::string filled(text);
  std::size_t at = 0;
  for (const std::string_view value : values) {
    at = filled.find("{}", at);
    if (at == std::string::npos) break;
    filled.replace(at, 2, value);
    at += value.size();
  }
  return filled;
}

// ("файл {}: {}", "lala.dat", "это папка") -> "файл lala.dat: это папка".
template <std::convertible_to<std::string_view>... Values>
std::string filledIn(const TextWithHoles<sizeof...(Values)>& text,
                     const Values&... values) {
  return fillHoles(text.text(), {std::string_view(values)...});
}

}  // namespace fractions::files

#endif  // FILES_FILLED_IN_H_
