# conduit-host's command line is parsed with CLI11 (Debian's libcli11-dev), header-only, so the
# cross build uses it too.
set(CONDUIT_CLI11_HEADERS /usr/include/CLI CACHE PATH "The folder of the CLI11 headers")
conduit_header_library(conduit_cli11 ${CONDUIT_CLI11_HEADERS} CLI CLI.hpp libcli11-dev)
