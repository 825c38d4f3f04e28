#!/usr/bin/env bash
# Installs the Debian packages that the build needs, when they are missing.
#   install-deps.sh linux     what the Linux build, its tests and the sanitizer build need
#   install-deps.sh windows   the same, and wine for the tests of the Windows build
#   install-deps.sh bench     the same as linux, and valgrind for bench/callgrind.sh
#   install-deps.sh fuzz      the same as linux, and Clang's libFuzzer runtime
#   install-deps.sh msvc      the same as windows, and what the build under the Microsoft ABI
#                             takes (cmake/msvc/README.md): clang-cl, lld-link and LLVM's tools,
#                             and wine's headers
# Several may be named at once: install-deps.sh windows fuzz
# The Linux tests lay the classes out with clang for Windows, reading the headers of the MinGW-w64
# cross compiler, which the Windows build compiles with. Xerces-C is a peer of the side-by-side
# benchmark only; the module never uses it. The SDK's packages are made with dpkg-dev's
# dpkg-shlibdeps, checked with lintian, and a plug-in is built against them with pkgconf too.
set -euo pipefail

packages=(cmake ninja-build g++ googletest libxml2-dev libbenchmark-dev
          nlohmann-json3-dev libelf-dev libcli11-dev clang g++-mingw-w64-x86-64-posix
          libxerces-c-dev doxygen dpkg-dev lintian pkgconf)
for kind in "${@:-linux}"; do
  case "$kind" in
    windows) packages+=(wine64) ;;
    bench) packages+=(valgrind) ;;
    fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    msvc) packages+=(wine64 libwine-dev clang-14 clang-tools-14 lld-14 llvm-14) ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
