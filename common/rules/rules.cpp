// The registry of rules. A rule is added by its own file, declared here and
// given its place in the list below.
#include <algorithm>

#include "rule.h"

namespace rules {

// Each rule's own file defines it.
extern const Rule kProgram;
extern const Rule kNearestAxis;
extern const Rule kNearestWithinTolerance;

const std::vector<const Rule*>& all()
{
    static const std::vector<const Rule*> list = {&kProgram, &kNearestAxis,
                                                  &kNearestWithinTolerance};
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
