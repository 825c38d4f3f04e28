// The C++ library's helpers that throw its exceptions, which wine's msvcp140 has only as stubs
// that end the process: left out of its import library and defined here, for each module. The
// library's headers import them, so each import's address is defined too.
#define _CRTIMP2_PURE
#include <xthreads.h>
#include <functional>
#include <regex>
#include <system_error>

namespace {

[[noreturn]] void ThrowSystemError(std::errc code) {
  throw std::system_error(std::make_error_code(code));
}

}  // namespace

// The results of the C threads layer (_Thrd_...) that are errors.
[[noreturn]] void __cdecl std::_Throw_C_error(int code) {
  switch (code) {
    case _Thrd_nomem:
      ThrowSystemError(errc::not_enough_memory);
    case _Thrd_timedout:
      ThrowSystemError(errc::timed_out);
    case _Thrd_busy:
      ThrowSystemError(errc::device_or_resource_busy);
    default:
      ThrowSystemError(errc::resource_unavailable_try_again);
  }
}

// The errors that <thread> and <mutex> name by their own codes, in the order of those codes.
[[noreturn]] void __cdecl std::_Throw_Cpp_error(int code) {
  static constexpr errc kErrors[] = {errc::device_or_resource_busy,
                                     errc::invalid_argument,
                                     errc::no_such_process,
                                     errc::not_enough_memory,
                                     errc::operation_not_permitted,
                                     errc::resource_deadlock_would_occur,
                                     errc::resource_unavailable_try_again};
  const bool known = code >= 0 && code < static_cast<int>(sizeof kErrors / sizeof kErrors[0]);
  ThrowSystemError(known ? kErrors[code] : errc::resource_unavailable_try_again);
}

[[noreturn]] void __cdecl std::_Xbad_function_call() { throw bad_function_call(); }

[[noreturn]] void __cdecl std::_Xregex_error(regex_constants::error_type code) {
  throw regex_error(code);
}

#define CONDUIT_IMPORTED(name, decorated) \
  extern "C" const auto conduit_imported_##name __asm__("__imp_" decorated) = &std::name;
CONDUIT_IMPORTED(_Throw_C_error, "?_Throw_C_error@std@@YAXH@Z")
CONDUIT_IMPORTED(_Throw_Cpp_error, "?_Throw_Cpp_error@std@@YAXH@Z")
CONDUIT_IMPORTED(_Xbad_function_call, "?_Xbad_function_call@std@@YAXXZ")
CONDUIT_IMPORTED(_Xregex_error, "?_Xregex_error@std@@YAXW4error_type@regex_constants@1@@Z")
