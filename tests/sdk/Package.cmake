# The packages of BUILD_DIR, made once by cpack into WORK_DIR/packages and unpacked for the tests
# that use them, as a user would without installing anything: the Debian package with dpkg-deb
# into WORK_DIR/deb (the SDK is WORK_DIR/deb/usr), the tar.gz into WORK_DIR/linux-sdk, and for
# the Windows build (TOOLCHAIN) the zip into WORK_DIR/windows-sdk. Checks that the Debian package
# puts nothing outside the folders a Debian package may use, and that the tar.gz holds the same
# tree.
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/packages)

# the_package(<variable> <glob>): the one package whose name matches <glob>.
function(the_package variable glob)
  file(GLOB found ${WORK_DIR}/packages/${glob})
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages named ${glob}, not one: ${found}")
  endif()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# unpack(<archive> <folder>): the archive's one top folder becomes <folder>.
function(unpack archive folder)
  file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${folder}.unpacked)
  file(GLOB top ${folder}.unpacked/*)
  file(RENAME ${top} ${folder})
  file(REMOVE_RECURSE ${folder}.unpacked)
endfunction()

# files_of(<variable> <folder>): the files and links under <folder>, relative to it.
function(files_of variable folder)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
  list(SORT files)
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

if(TOOLCHAIN)
  the_package(zip conduit-sdk-*-windows-x86_64-*.zip)
  unpack(${zip} ${WORK_DIR}/windows-sdk)
  if(NOT EXISTS ${WORK_DIR}/windows-sdk/share/conduit/toolchain.cmake)
    message(FATAL_ERROR "the zip has no toolchain file")
  endif()
  return()
endif()

the_package(deb conduit-sdk_*_amd64.deb)
run(dpkg-deb --extract ${deb} ${WORK_DIR}/deb)
files_of(deb_files ${WORK_DIR}/deb)
set(debian_folders "^usr/(bin/[^/]+|include/(conduit|host)/.+|lib/x86_64-linux-gnu/.+|\
share/doc/conduit-sdk/.+|share/man/man1/[^/]+\\.1\\.gz)$")
foreach(file IN LISTS deb_files)
  if(NOT file MATCHES "${debian_folders}")
    message(FATAL_ERROR "the Debian package installs ${file}, outside the folders it may use")
  endif()
endforeach()

the_package(tgz conduit-sdk-*-linux-x86_64.tar.gz)
unpack(${tgz} ${WORK_DIR}/linux-sdk)
files_of(tgz_files ${WORK_DIR}/linux-sdk)
list(TRANSFORM deb_files REPLACE "^usr/" "")
list(REMOVE_ITEM deb_files share/doc/conduit-sdk/changelog.Debian.gz)
if(NOT tgz_files STREQUAL deb_files)
  message(FATAL_ERROR "the tar.gz holds another tree than the Debian package:\n"
                      "${tgz_files}\n${deb_files}")
endif()
