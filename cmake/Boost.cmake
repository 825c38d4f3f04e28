# Boost is used for its header-only smart pointers, from Debian's libboost-dev.
set(CONDUIT_BOOST_HEADERS /usr/include/boost CACHE PATH "The folder of the Boost headers")
if(NOT EXISTS ${CONDUIT_BOOST_HEADERS}/shared_ptr.hpp)
  message(FATAL_ERROR "Boost headers not found in ${CONDUIT_BOOST_HEADERS}: install libboost-dev")
endif()

# A folder that holds only a link to the Boost headers, so that a cross compiler never sees the
# rest of the build machine's system headers.
set(CONDUIT_BOOST_INCLUDE ${CMAKE_BINARY_DIR}/boost-include)
file(MAKE_DIRECTORY ${CONDUIT_BOOST_INCLUDE})
file(CREATE_LINK ${CONDUIT_BOOST_HEADERS} ${CONDUIT_BOOST_INCLUDE}/boost SYMBOLIC)

add_library(conduit_boost INTERFACE)
target_include_directories(conduit_boost SYSTEM INTERFACE ${CONDUIT_BOOST_INCLUDE})
