#pragma once

#include <span>
#include <string_view>

namespace app {

// A file of app/scaffold/templates, embedded in the program when it is built, so that the
// installed program needs no file beside it.
struct TemplateFile {
  std::string_view path;  // relative to the templates folder, with forward slashes
  std::string_view text;
};

// Every template, in path order.
std::span<const TemplateFile> Templates();

// The template at `path`, or nil when there is none.
const TemplateFile* FindTemplate(std::string_view path);

}  // namespace app
