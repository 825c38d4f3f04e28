#pragma once

#include <filesystem>
#include <string>

namespace app {

// A path as UTF-8 text, as the application prints, stores and compares paths on every platform.
std::string PathToUtf8(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(const std::string& text);

}  // namespace app
