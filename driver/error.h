#ifndef DRIVER_ERROR_H
#define DRIVER_ERROR_H

// What every part of the X driver throws when something it drives fails.

#include <stdexcept>
#include <string>

namespace driver {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An Error saying what failed, with the system's words for errno.
Error systemError(const std::string& what);

}  // namespace driver

#endif
