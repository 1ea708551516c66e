#ifndef AXISDRAG_ORACLE_NAMES_PICTURES_H
#define AXISDRAG_ORACLE_NAMES_PICTURES_H

// The tools' pictures under the bare name and the namespace the browser
// tests' oracle (tests/web/oracle) still uses.

#include "pictures/pictures.h"

namespace xdriver {

// PNG files and cairo surfaces, as the oracle names them.
using pictures::imageOf;
using pictures::readPng;
using pictures::selectFont;
using pictures::Surface;
using pictures::surfaceOf;
using pictures::writePng;

}  // namespace xdriver

#endif
