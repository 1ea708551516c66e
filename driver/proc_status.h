#ifndef DRIVER_PROC_STATUS_H
#define DRIVER_PROC_STATUS_H

// What Linux says of a process's memory in /proc, for checks and figures of
// how much a driven client holds.

#include <sys/types.h>

#include <string>

namespace driver {

// A size in KiB from /proc/PID/status by its label: VmRSS (resident now),
// VmHWM (peak resident), RssAnon, RssFile. Throws Error when there is none.
long statusKiB(pid_t pid, const std::string& label);

}  // namespace driver

#endif
