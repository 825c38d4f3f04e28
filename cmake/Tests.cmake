# conduit_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>])
# One test program, run by CTest as one test; in a Windows cross build through wine.
function(conduit_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE conduit_test_support GTest::gmock_main conduit_warnings
                                        ${arg_LIBRARIES})
  # Every test may load the module from beside itself.
  add_dependencies(${name} conduit)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  conduit_test_under_wine(${name})
endfunction()

# conduit_test_under_wine(<test>)
# In a Windows cross build: the test runs in the build's wine prefix, and fails when wine ends a
# program for calling a function that wine does not implement. wine ends it with the status
# 0x80000100, of which a Linux process returns only the low byte, 0: success to CTest.
function(conduit_test_under_wine test)
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    set_tests_properties(${test} PROPERTIES
      FIXTURES_REQUIRED wine_prefix
      FAIL_REGULAR_EXPRESSION "wine: Call from [^\n]* to unimplemented function")
  endif()
endfunction()

if(WIN32 AND CMAKE_CROSSCOMPILING)
  # Makes the wine prefix once, before any test program starts in it.
  add_test(NAME wine_prefix COMMAND ${CMAKE_BINARY_DIR}/wine-run cmd /c exit 0)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix)
endif()
