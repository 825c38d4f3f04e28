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

# Programs of a cross build run under wine, in a prefix of the build's own; on Windows, as they are.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()
set(CONDUIT_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
