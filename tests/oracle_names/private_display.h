#ifndef AXISDRAG_ORACLE_NAMES_PRIVATE_DISPLAY_H
#define AXISDRAG_ORACLE_NAMES_PRIVATE_DISPLAY_H

// The driver's private display under the bare name the browser tests'
// oracle (tests/web/oracle) still includes.

#include "driver/private_display.h"

#endif
