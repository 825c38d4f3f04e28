// std::exception and the allocation exceptions as vcruntime140.dll lays them out: a table pointer,
// then the message and whether the exception owns a copy of it. Declared from Microsoft's
// documentation of <exception>; the copy and the release are the runtime's.
#pragma once

#include <eh.h>
#include <vcruntime.h>

#ifdef __cplusplus
#pragma pack(push, _CRT_PACKING)

extern "C" {
struct __std_exception_data {
  char const* _What;
  bool _DoFree;
};

_VCRTIMP void __cdecl __std_exception_copy(__std_exception_data const* _From,
                                           __std_exception_data* _To);
_VCRTIMP void __cdecl __std_exception_destroy(__std_exception_data* _Data);
}

namespace std {

class exception {
 public:
  exception() noexcept : _Data() {}
  // The runtime copies the message, so that the exception outlives the caller's buffer.
  explicit exception(char const* const _Message) noexcept : _Data() {
    __std_exception_data const _Init = {_Message, true};
    __std_exception_copy(&_Init, &_Data);
  }
  // A message of static storage, kept by pointer.
  exception(char const* const _Message, int) noexcept : _Data() { _Data._What = _Message; }
  exception(exception const& _Other) noexcept : _Data() {
    __std_exception_copy(&_Other._Data, &_Data);
  }
  exception& operator=(exception const& _Other) noexcept {
    if (this != &_Other) {
      __std_exception_destroy(&_Data);
      __std_exception_copy(&_Other._Data, &_Data);
    }
    return *this;
  }
  virtual ~exception() noexcept { __std_exception_destroy(&_Data); }
  [[nodiscard]] virtual char const* what() const noexcept {
    return _Data._What ? _Data._What : "Unknown exception";
  }

 private:
  __std_exception_data _Data;
};

class bad_exception : public exception {
 public:
  bad_exception() noexcept : exception("bad exception", 1) {}
};

class bad_alloc : public exception {
 public:
  bad_alloc() noexcept : exception("bad allocation", 1) {}

 private:
  friend class bad_array_new_length;
  bad_alloc(char const* const _Message) noexcept : exception(_Message, 1) {}
};

class bad_array_new_length : public bad_alloc {
 public:
  bad_array_new_length() noexcept : bad_alloc("bad array new length") {}
};

}  // namespace std

#pragma pack(pop)
#endif  // __cplusplus
