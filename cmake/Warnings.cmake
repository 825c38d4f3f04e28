# conduit_warnings: the warning flags every target of the project builds with.
add_library(conduit_warnings INTERFACE)
target_compile_options(conduit_warnings INTERFACE -Wall -Wextra)
if(CONDUIT_WARNINGS_AS_ERRORS)
  target_compile_options(conduit_warnings INTERFACE -Werror)
endif()
