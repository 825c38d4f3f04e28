#pragma once

#include <string>
#include <string_view>

namespace samples {

// How much of a source the text provider looks at before it takes it.
inline constexpr int kTextSniffLength = 4096;

// Whether the head of a source reads as text: a UTF-16 or UTF-32 byte-order mark, or no NUL
// byte. Binary formats have NUL bytes early on; text in an 8-bit encoding or UTF-8 never has one.
bool LooksLikeText(std::string_view head);
// Why the head does not read as text, for the user; empty when it does.
std::string WhyNotText(std::string_view head);

}  // namespace samples
