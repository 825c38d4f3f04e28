# A stripping install (`cmake --install --strip`, and the packages': CPACK_STRIP_FILES) keeps the
# plug-in metadata. llvm-strip, which CMake picks for Clang, drops every section that is not
# loaded, the metadata's among them, where GNU strip keeps it: the installs of this tree strip
# through a wrapper that keeps it with either. Set before any target: each install rule takes
# the CMAKE_STRIP of its target's folder.
if(NOT WIN32 AND CMAKE_STRIP)
  set(strip_wrapper ${CMAKE_BINARY_DIR}/strip-keeping-metadata)
  file(CONFIGURE OUTPUT ${strip_wrapper}
       CONTENT "#!/bin/sh\nexec '@CMAKE_STRIP@' --keep-section=.conduit.metadata \"$@\"\n" @ONLY)
  file(CHMOD ${strip_wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                          GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_STRIP ${strip_wrapper})
endif()
