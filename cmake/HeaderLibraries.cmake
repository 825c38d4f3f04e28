# conduit_header_library(<target> <folder> <include-name> <probe-file> <debian-package>)
# A header-only library of the build machine, e.g. /usr/include/nlohmann, as an interface target.
# Its headers are reached through a folder of the build that holds only a link named
# <include-name>, so that a cross compiler never sees the rest of the build machine's system
# headers.
function(conduit_header_library target folder include_name probe package)
  if(NOT EXISTS ${folder}/${probe})
    message(FATAL_ERROR "${probe} not found in ${folder}: install ${package}")
  endif()
  set(links ${CMAKE_BINARY_DIR}/${include_name}-include)
  file(MAKE_DIRECTORY ${links})
  file(CREATE_LINK ${folder} ${links}/${include_name} SYMBOLIC)
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${links})
endfunction()
