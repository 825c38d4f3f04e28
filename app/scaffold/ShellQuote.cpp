#include "scaffold/ShellQuote.h"

namespace app {
namespace {

bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_-./:=+,@").find(c) != std::string_view::npos
#if defined(_WIN32)
         || c == '\\'
#endif
      ;
}

}  // namespace

std::string ShellWord(const std::string& text) {
  bool plain = !text.empty();
  for (const char c : text) plain = plain && IsPlain(c);
  if (plain) return text;
#if defined(_WIN32)
  // cmd and PowerShell both take a double-quoted word; a path holds no double quote.
  return "\"" + text + "\"";
#else
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
#endif
}

}  // namespace app
