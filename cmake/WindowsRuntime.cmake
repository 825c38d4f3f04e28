# The C++ run-time DLLs of the MinGW cross toolchain, copied beside the binaries. The module, the
# host and the programs link them shared: an exception thrown in one DLL and caught in another
# needs one shared copy of the unwinder and of libstdc++. Under MSVC (or its ABI built by
# clang-cl) the run-time is the system's msvcp140, vcruntime140 and ucrtbase: nothing to copy.
set(CONDUIT_WINDOWS_RUNTIME_PATHS)
if(MINGW)
  set(CONDUIT_WINDOWS_RUNTIME_DLLS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  foreach(dll IN LISTS CONDUIT_WINDOWS_RUNTIME_DLLS)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      find_file(path_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH REQUIRED)
      set(path ${path_${dll}})
    endif()
    file(COPY ${path} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    list(APPEND CONDUIT_WINDOWS_RUNTIME_PATHS ${path})
  endforeach()
endif()
# The SDK ships them with their licences: the copyright files of the Debian packages that hold
# them, under names of their own.
set(CONDUIT_WINDOWS_RUNTIME_NOTICES)
foreach(path IN LISTS CONDUIT_WINDOWS_RUNTIME_PATHS)
  get_filename_component(real ${path} REALPATH)
  execute_process(COMMAND dpkg-query --search ${real} OUTPUT_VARIABLE owner
                  RESULT_VARIABLE result ERROR_QUIET)
  string(REGEX REPLACE ":.*" "" owner "${owner}")
  set(notice /usr/share/doc/${owner}/copyright)
  if(result EQUAL 0 AND EXISTS ${notice})
    set(copy ${CMAKE_BINARY_DIR}/notices/copyright.${owner})
    configure_file(${notice} ${copy} COPYONLY)
    list(APPEND CONDUIT_WINDOWS_RUNTIME_NOTICES ${copy})
  endif()
endforeach()
list(REMOVE_DUPLICATES CONDUIT_WINDOWS_RUNTIME_NOTICES)

# Programs of a cross build run under wine; on Windows, as they are.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()

# conduit_wine_run(<file> <prefix> <own>): writes the helper that runs a Windows program under wine
# in the wine prefix <prefix>, a word of the shell (cmake/wine-run.in). With <own> YES the prefix
# is the build's own, whose crash debugger the helper turns off; a user's prefix is left as it is.
function(conduit_wine_run file prefix own)
  set(CONDUIT_WINE_PREFIX "${prefix}")
  set(CONDUIT_WINE_OWN_PREFIX "${own}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine-run.in ${file}
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE @ONLY)
endfunction()

# Programs of the build run under wine, in a prefix of the build's own: build/<preset>/wine-run.
string(REPLACE "'" "'\\''" quoted_prefix "${CMAKE_BINARY_DIR}/wineprefix")
conduit_wine_run(${CMAKE_BINARY_DIR}/wine-run "'${quoted_prefix}'" YES)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
# The SDK's own, bin/conduit-wine: in the user's WINEPREFIX when one is set, else in a prefix of
# its own in the user's cache folder, which it makes at its first run.
set(CONDUIT_INSTALLED_WINE_RUN ${CMAKE_BINARY_DIR}/sdk/conduit-wine)
conduit_wine_run(${CONDUIT_INSTALLED_WINE_RUN}
                 [["${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/conduit/wineprefix}"]] NO)
