// Wine's <signal.h>, and the type of the C standard that it leaves out.
#pragma once

#include_next <signal.h>

typedef int sig_atomic_t;
