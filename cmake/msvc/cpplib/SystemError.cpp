// The messages of std::system_category(): the system's text for an error code, without the line
// break that ends it.
#include <__msvc_system_error_abi.hpp>

#include "Win32.h"

extern "C" {

size_t __stdcall __std_get_string_size_without_trailing_whitespace(const char* text,
                                                                   size_t size) noexcept {
  while (size != 0 && (text[size - 1] == ' ' || text[size - 1] == '\t' || text[size - 1] == '\r' ||
                       text[size - 1] == '\n')) {
    --size;
  }
  return size;
}

// 0 when the system has no text for the code: the library then says "unknown error".
size_t __stdcall __std_system_error_allocate_message(unsigned long code, char** text) noexcept {
  *text = nullptr;
  const DWORD size = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(text), 0, nullptr);
  if (size == 0 || *text == nullptr) {
    return 0;
  }
  return __std_get_string_size_without_trailing_whitespace(*text, size);
}

void __stdcall __std_system_error_deallocate_message(char* text) noexcept { LocalFree(text); }

}  // extern "C"
