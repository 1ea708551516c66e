#ifndef AXISDRAG_TESTS_WEB_ORACLE_COMMANDS_H
#define AXISDRAG_TESTS_WEB_ORACLE_COMMANDS_H

// The subcommands of axisdrag-web-oracle, the native side of the browser
// tests, one file each; main.cpp reads the command line and calls them. Each
// returns the exit status: 0 on success, 2 on malformed input, 1 when the
// program could not be driven or the pictures cannot be compared.

#include <ostream>
#include <string>
#include <vector>

namespace oracle {

// std::cerr after the tool's name, for a one-line error message.
std::ostream& complain();

int replay(const std::string& program);
int frame(const std::string& out);
int compare(const std::string& nativePath, const std::string& otherPath);
int modelOf(int steps, const std::vector<double>& angles);
int checkBlock(int steps);
int sessionVerdicts();

}  // namespace oracle

#endif
