// UTF-8 and Windows' UTF-16, for the calls that speak only the latter: the
// console, the command line, the system's messages.
// Internal to the program and the library on Windows.

#ifndef FILES_WIDE_WINDOWS_H_
#define FILES_WIDE_WINDOWS_H_

#include <windows.h>

#include <string>
#include <string_view>

namespace fractions::files::wide {

// UTF-8 as UTF-16, and back; what is not UTF-8 or UTF-16 becomes U+FFFD.
inline std::wstring wideOf(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, wide.data(), length);
  return wide;
}

inline std::string utf8Of(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr,
                                         0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

}  // namespace fractions::files::wide

#endif  // FILES_WIDE_WINDOWS_H_
