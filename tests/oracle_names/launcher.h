#ifndef AXISDRAG_ORACLE_NAMES_LAUNCHER_H
#define AXISDRAG_ORACLE_NAMES_LAUNCHER_H

// The launcher under the bare name and the namespace the browser tests'
// oracle (tests/web/oracle) still uses.

#include "launcher/launcher.h"

namespace xdriver {

// The session and its options, as the oracle names them.
using launcher::kSettlePeriod;
using launcher::LaunchOptions;
using launcher::Session;

}  // namespace xdriver

#endif
