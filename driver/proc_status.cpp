#include "driver/proc_status.h"

#include <fstream>

#include "driver/error.h"

namespace driver {

long statusKiB(pid_t pid, const std::string& label)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(label + ":", 0) == 0) {
            return std::stol(line.substr(label.size() + 1));
        }
    }
    throw Error("no " + label + " for process " + std::to_string(pid));
}

}  // namespace driver
