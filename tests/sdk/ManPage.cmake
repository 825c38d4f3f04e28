# The man page names every option that HOST's --help lists, so that a new option cannot be left
# out of MAN_PAGE (the source, docs/man/conduit-host.1.in, where a hyphen is written "\-").
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

run(${HOST} --help)
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${output}")
list(REMOVE_DUPLICATES options)
file(READ ${MAN_PAGE} page)
string(REPLACE "\\-" "-" page "${page}")
set(missing)
foreach(option IN LISTS options)
  if(NOT page MATCHES "B ${option}|BI ${option} ")
    list(APPEND missing ${option})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the man page does not describe ${missing}, which --help lists")
endif()
