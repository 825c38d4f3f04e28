# Cross build for Windows x86-64 under the Microsoft ABI, without MSVC: clang-cl and lld-link
# (Debian's clang-tools-14, lld-14, llvm-14) against the Microsoft C++ library's headers, wine's
# C and Windows headers (libwine-dev) and wine's runtime DLLs. README.md in this folder tells
# what stands in for what.
#
# CONDUIT_MSVC_STL (a cache setting, else the environment variable of that name) is a folder that
# holds the library's stl/inc; the project never carries a copy of it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER clang-cl-14)
set(CMAKE_CXX_COMPILER clang-cl-14)
set(CMAKE_RC_COMPILER llvm-rc-14)
set(CMAKE_LINKER lld-link-14)
set(CMAKE_AR llvm-lib-14)
set(CMAKE_MT llvm-mt-14)  # unused: no manifests (below)

if(NOT CONDUIT_MSVC_STL)
  set(CONDUIT_MSVC_STL "$ENV{CONDUIT_MSVC_STL}")
endif()
if(NOT EXISTS "${CONDUIT_MSVC_STL}/stl/inc/yvals_core.h")
  message(FATAL_ERROR "The MSVC-ABI build needs the Microsoft C++ library's headers: set "
                      "CONDUIT_MSVC_STL to a folder that holds stl/inc (got \"${CONDUIT_MSVC_STL}\")")
endif()
set(CONDUIT_MSVC_STL "${CONDUIT_MSVC_STL}" CACHE PATH "A folder that holds the Microsoft C++ library's stl/inc")
set(CONDUIT_WINE_INCLUDE /usr/include/wine/wine CACHE PATH "wine's headers (libwine-dev)")
set(CONDUIT_WINE_DLLS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows CACHE PATH "wine's Windows DLLs")

# What the compiler would find in an MSVC installation, in its search order: the layer of this
# folder first (it adds to the headers after it), then the C++ library, then wine's C runtime and
# Windows headers. /imsvc makes each a system folder behind Clang's own (intrin.h, stddef.h).
# /X ignores any INCLUDE of the environment. Wine's headers make WCHAR wchar_t only when asked;
# the C++ library's vectorised algorithms live in a static library of MSVC's that has no
# stand-in here.
set(flags /X -fms-compatibility-version=19.32
    /imsvc${CMAKE_CURRENT_LIST_DIR}/include
    /imsvc${CONDUIT_MSVC_STL}/stl/inc
    /imsvc${CONDUIT_WINE_INCLUDE}/msvcrt
    /imsvc${CONDUIT_WINE_INCLUDE}/windows
    /DWINE_UNICODE_NATIVE /D_USE_STD_VECTOR_ALGORITHMS=0)
list(JOIN flags " " CMAKE_CXX_FLAGS_INIT)
set(CMAKE_C_FLAGS_INIT "${CMAKE_CXX_FLAGS_INIT}")
# Wine has the release runtime DLLs only (no msvcp140d): the DLL runtime, release, in every
# configuration.
set(CMAKE_MSVC_RUNTIME_LIBRARY MultiThreadedDLL)

# The libraries of the build's own (import libraries and start-up code): made once per build
# tree, and handed to the test projects of CMake's checks rather than made again; a project that
# a build's tests configure (tests/sdk) is handed the build's through the environment.
if(NOT CONDUIT_MSVC_SYSROOT AND EXISTS "$ENV{CONDUIT_MSVC_SYSROOT}/lib/msvcrt.lib")
  set(CONDUIT_MSVC_SYSROOT "$ENV{CONDUIT_MSVC_SYSROOT}")
endif()
if(NOT CONDUIT_MSVC_SYSROOT)
  set(CONDUIT_MSVC_SYSROOT ${CMAKE_BINARY_DIR}/msvc-sysroot)
  include(${CMAKE_CURRENT_LIST_DIR}/Sysroot.cmake)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONDUIT_MSVC_STL CONDUIT_MSVC_SYSROOT)
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/LinkDepends.cmake)
foreach(kind EXE SHARED MODULE)
  # No manifests: nothing here reads them, and embedding one needs a manifest tool with libxml2.
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "/LIBPATH:${CONDUIT_MSVC_SYSROOT}/lib /MANIFEST:NO")
endforeach()
# The start-up code names the runtime DLLs it needs, as MSVC's does; CMake's default list names
# Windows libraries that the build does not use and has no import libraries for.
set(CMAKE_C_STANDARD_LIBRARIES "kernel32.lib" CACHE STRING "Libraries linked into every C program")
set(CMAKE_CXX_STANDARD_LIBRARIES "kernel32.lib" CACHE STRING "Libraries linked into every C++ program")

set(CMAKE_FIND_ROOT_PATH ${CONDUIT_MSVC_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
