# Boost is used for its header-only smart pointers, from Debian's libboost-dev.
set(CONDUIT_BOOST_HEADERS /usr/include/boost CACHE PATH "The folder of the Boost headers")
conduit_header_library(conduit_boost ${CONDUIT_BOOST_HEADERS} boost shared_ptr.hpp libboost-dev)
