# conduit_warnings: the warning flags every target of the project builds with. MSVC's options
# (and clang-cl's, which takes them) differ: there /Wall is every warning there is, and /W4 the
# counterpart of -Wall -Wextra.
add_library(conduit_warnings INTERFACE)
if(MSVC)
  target_compile_options(conduit_warnings INTERFACE /W4)
  if(CONDUIT_WARNINGS_AS_ERRORS)
    target_compile_options(conduit_warnings INTERFACE /WX)
  endif()
else()
  target_compile_options(conduit_warnings INTERFACE -Wall -Wextra)
  if(CONDUIT_WARNINGS_AS_ERRORS)
    target_compile_options(conduit_warnings INTERFACE -Werror)
  endif()
endif()
