// The registry's lookups over the list in registry.def; the build takes every
// file of this folder, so a rule is its own file and one line there.
#include <algorithm>

#include "rule.h"

namespace rules {

#define RULE(name) extern const Rule name;
#include "registry.def"
#undef RULE

const std::vector<const Rule*>& all()
{
#define RULE(name) &(name),
    static const std::vector<const Rule*> list = {
#include "registry.def"
    };
#undef RULE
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
