# Included after each project() (CMAKE_PROJECT_INCLUDE of the toolchain). Every program and DLL
# links the libraries of the sysroot by the default-library names that their objects carry, which
# the build does not see as inputs: here each gets them as link dependencies, so that all link
# again when Sysroot.cmake has made them again.
get_property(registered GLOBAL PROPERTY CONDUIT_MSVC_LINK_DEPENDS)
if(registered)
  return()
endif()
set_property(GLOBAL PROPERTY CONDUIT_MSVC_LINK_DEPENDS TRUE)

function(conduit_msvc_link_depends directory)
  file(GLOB libraries ${CONDUIT_MSVC_SYSROOT}/lib/*.lib)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${libraries})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    conduit_msvc_link_depends(${subdirectory})
  endforeach()
endfunction()

# Once every directory of the build is read.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL conduit_msvc_link_depends ${CMAKE_SOURCE_DIR})
