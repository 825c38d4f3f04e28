# Plug-in metadata and the cache of known plug-ins are JSON, read and written with nlohmann-json
# (Debian's nlohmann-json3-dev), header-only, so the cross build uses it too.
set(CONDUIT_JSON_HEADERS /usr/include/nlohmann CACHE PATH "The folder of the nlohmann-json headers")
conduit_header_library(conduit_json ${CONDUIT_JSON_HEADERS} nlohmann json.hpp nlohmann-json3-dev)
