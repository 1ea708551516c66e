#include "driver/error.h"

#include <cerrno>
#include <cstring>

namespace xdriver {

Error systemError(const std::string& what)
{
    return Error(what + ": " + std::strerror(errno));
}

}  // namespace xdriver
