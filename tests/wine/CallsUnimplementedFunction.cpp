// Ends as wine ends a program that calls a function it does not implement: with wine's exception
// for that, naming the DLL and the function, which nothing handles.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int main() {
  constexpr DWORD kWineStub = 0x80000100;
  const ULONG_PTR names[] = {reinterpret_cast<ULONG_PTR>("conduit-test.dll"),
                             reinterpret_cast<ULONG_PTR>("UnimplementedFunction")};
  RaiseException(kWineStub, EXCEPTION_NONCONTINUABLE, 2, names);
  return 0;
}
