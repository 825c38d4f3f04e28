// A program that writes past a buffer on its stack: the /GS check on the function's return must
// end it, with STATUS_STACK_BUFFER_OVERRUN, before it returns into what it overwrote.
#include <cstdio>
#include <cstring>

namespace {

volatile std::size_t gLength = 64;

__declspec(noinline) void Overrun() {
  char buffer[16];
  std::memset(buffer, 'x', gLength);
  std::printf("%c\n", buffer[0]);
}

}  // namespace

int main() {
  Overrun();
  return 0;
}
