// The registry of rules: one line a rule, in the order the tool's --help,
// the page's control and the atlas list them, the program's first. A rule's
// own file in this folder defines its Rule, named as here, in namespace
// rules; the build takes every file of the folder.
#define AXISDRAG_RULES(RULE) \
    RULE(kProgram)           \
    RULE(kNearestAxis)       \
    RULE(kNearestWithinTolerance)

#include <algorithm>

#include "rule.h"

namespace rules {

#define AXISDRAG_DECLARE_RULE(name) extern const Rule name;
AXISDRAG_RULES(AXISDRAG_DECLARE_RULE)
#undef AXISDRAG_DECLARE_RULE

const std::vector<const Rule*>& all()
{
#define AXISDRAG_LIST_RULE(name) &(name),
    static const std::vector<const Rule*> list = {AXISDRAG_RULES(AXISDRAG_LIST_RULE)};
#undef AXISDRAG_LIST_RULE
    return list;
}

const Rule* find(const std::string& name)
{
    const std::vector<const Rule*>& list = all();
    const auto found =
        std::find_if(list.begin(), list.end(), [&name](const Rule* r) { return r->name == name; });
    return found == list.end() ? nullptr : *found;
}

const Rule& program()
{
    return kProgram;
}

std::string names(const std::string& separator)
{
    std::string joined;
    for (const Rule* r : all()) {
        joined += (joined.empty() ? "" : separator) + std::string(r->name);
    }
    return joined;
}

}  // namespace rules
