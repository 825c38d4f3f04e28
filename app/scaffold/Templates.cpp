/*
 * Looks a template up by exact path in a linear scan and answers a pointer to the table's entry,
 * not a copy.
 */
#include "scaffold/Templates.h"

#include <algorithm>

namespace app {

const TemplateFile* FindTemplate(std::string_view path) {
  const auto templates = Templates();
  const auto found = std::find_if(templates.begin(), templates.end(),
                                  [&](const TemplateFile& file) { return file.path == path; });
  return found == templates.end() ? nullptr : &*found;
}

}  // namespace app
