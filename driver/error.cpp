#include "driver/error.h"

#include <cerrno>
#include <cstring>

namespace driver {

Error systemError(const std::string& what)
{
    return Error(what + ": " + std::strerror(errno));
}

}  // namespace driver
