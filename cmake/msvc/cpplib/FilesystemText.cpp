// The conversions of std::filesystem::path between its wide text and narrow strings, in the code
// page that the narrow file APIs use, or in UTF-8.
#include "Win32.h"

namespace {

constexpr __std_win_error kNoUnicodeTranslation = static_cast<__std_win_error>(1113);

}  // namespace

extern "C" {

__std_code_page __stdcall __std_fs_code_page() noexcept {
  return static_cast<__std_code_page>(AreFileApisANSI() ? GetACP() : GetOEMCP());
}

__std_fs_convert_result __stdcall __std_fs_convert_narrow_to_wide(__std_code_page code_page,
                                                                  const char* input,
                                                                  int input_length, wchar_t* output,
                                                                  int output_length) noexcept {
  if (input_length == 0) {
    return {0, __std_win_error::_Success};
  }
  const int length = MultiByteToWideChar(static_cast<UINT>(code_page), MB_ERR_INVALID_CHARS, input,
                                         input_length, output, output_length);
  return {length, length == 0 ? conduit_crt::LastError() : __std_win_error::_Success};
}

// Text that the code page cannot hold is an error: a path must name the file it came from.
__std_fs_convert_result __stdcall __std_fs_convert_wide_to_narrow(__std_code_page code_page,
                                                                  const wchar_t* input,
                                                                  int input_length, char* output,
                                                                  int output_length) noexcept {
  if (input_length == 0) {
    return {0, __std_win_error::_Success};
  }
  const UINT page = static_cast<UINT>(code_page);
  BOOL replaced = FALSE;
  const bool utf8 = page == CP_UTF8;
  const int length =
      WideCharToMultiByte(page, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, input,
                          input_length, output, output_length, nullptr, utf8 ? nullptr : &replaced);
  if (length == 0) {
    return {0, conduit_crt::LastError()};
  }
  return {length, replaced ? kNoUnicodeTranslation : __std_win_error::_Success};
}

// The same for display (filesystem_error's message): what cannot be held is replaced.
__std_fs_convert_result __stdcall __std_fs_convert_wide_to_narrow_replace_chars(
    __std_code_page code_page, const wchar_t* input, int input_length, char* output,
    int output_length) noexcept {
  if (input_length == 0) {
    return {0, __std_win_error::_Success};
  }
  const int length = WideCharToMultiByte(static_cast<UINT>(code_page), 0, input, input_length,
                                         output, output_length, nullptr, nullptr);
  return {length, length == 0 ? conduit_crt::LastError() : __std_win_error::_Success};
}

}  // extern "C"
