// The entry of a console program: the security cookie, the arguments and the environment, the
// module's initialisers, then main; exit() runs what atexit registered, last first.
#include <corecrt_startup.h>
#include <stdlib.h>

#include "Startup.h"

#pragma clang diagnostic ignored "-Wmain"
extern "C" int __cdecl main(int argc, char** argv, char** envp);

extern "C" int __cdecl mainCRTStartup() {
  __security_init_cookie();
  _set_app_type(_crt_console_app);
  if (_configure_narrow_argv(_crt_argv_unexpanded_arguments) != 0 ||
      _initialize_narrow_environment() != 0) {
    _exit(255);
  }
  // Registered first, so that it runs after the destructors of every static.
  _crt_atexit(&conduit_crt::FreeTypeNames);
  if (!conduit_crt::RunInitializers()) {
    _exit(255);
  }
  exit(main(*__p___argc(), *__p___argv(), _get_initial_narrow_environment()));
}
