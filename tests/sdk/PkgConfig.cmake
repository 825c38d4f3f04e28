# A provider built without CMake against the SDK in SDK (an unpacked Debian package): the SDK's
# conduit-host makes the project, the compiler CXX_COMPILER (of CXX_COMPILER_ID) builds the
# module with the flags of the SDK's pkg-config file, objcopy embeds the metadata, as
# docs/kit.md ("Without CMake") shows; then the project's own test routes its sample through
# the SDK's host.
include(${CMAKE_CURRENT_LIST_DIR}/Run.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(project ${WORK_DIR}/json-provider)
run(${SDK}/bin/conduit-host new provider json ${project})

set(ENV{PKG_CONFIG_PATH} ${SDK}/lib/x86_64-linux-gnu/pkgconfig)
# pkg_config(<variable> <arguments...>): what pkg-config prints, as a list of words.
function(pkg_config variable)
  run(pkg-config ${ARGN} conduit)
  string(STRIP "${output}" output)
  separate_arguments(output UNIX_COMMAND "${output}")
  set(${variable} ${output} PARENT_SCOPE)
endfunction()
pkg_config(cflags --cflags)
pkg_config(libs --libs)
pkg_config(exports_map --variable=exports_map)
pkg_config(plugindir --variable=plugindir)

set(flags -std=c++20 -fPIC -fvisibility=hidden -fvisibility-inlines-hidden)
if(CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND flags -fno-gnu-unique)
endif()
set(module ${project}/plugins/json-provider.so)
file(MAKE_DIRECTORY ${project}/plugins)
run(${CXX_COMPILER} ${flags} ${cflags} -shared -o ${module} ${project}/JsonProvider.cpp ${libs}
    -Wl,--version-script=${exports_map})
run(objcopy --add-section .conduit.metadata=${project}/json-provider.json
    --set-section-flags .conduit.metadata=contents,readonly ${module})
file(COPY ${plugindir}/conduit.so DESTINATION ${project}/plugins)

run(${CMAKE_COMMAND} -DHOST=${SDK}/bin/conduit-host -DPLUGINS=${project}/plugins
    -DCACHE=${WORK_DIR}/cache -DSOURCE=${project}/sample.json
    -DEXPECTED=${project}/tests/expected.txt -P ${project}/tests/RoutesSample.cmake)
message(STATUS "${output}")
