#ifndef DRIVER_DRIVER_H
#define DRIVER_DRIVER_H

// Drives a real X client from outside: a private Xvfb, the client process with
// its output on pipes, fake input through XTest and the window's images. Every
// wait is on a condition with a time-out; errors throw driver::Error. Each
// part has a header of its own; this one gathers them for a caller that uses
// most of them.

#include "driver/colour.h"
#include "driver/connection.h"
#include "driver/error.h"
#include "driver/image.h"
#include "driver/private_display.h"
#include "driver/proc_status.h"
#include "driver/process.h"
#include "driver/waiting.h"

#endif
