#include "map_json.h"

#include <sstream>

#include "include/report_format.h"

namespace webpage {

namespace {

void writeArcs(std::ostringstream& out, const std::vector<decisionMap::Arc>& list)
{
    out << '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The comma goes before each entry but the first, so an empty list gives [] and no comma
        // is left at the end.
        out << (i ? "," : "") << "{\"start\":" << list[i].start << ",\"end\":" << list[i].end
            << ",\"action\":\"" << decisionMap::actionName(list[i].command) << "\"}";
    }
    out << ']';
}

void writeOverlaps(std::ostringstream& out, const std::vector<decisionMap::Overlap>& list)
{
    out << '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        const decisionMap::Overlap& o = list[i];
        out << (i ? "," : "") << "{\"start\":" << o.start << ",\"end\":" << o.end
            << ",\"chosen\":\"" << decisionMap::actionName(o.chosen) << "\",\"passedOver\":\""
            << decisionMap::actionName(o.passedOver) << "\"}";
    }
    out << ']';
}

// Taking the array by reference keeps its length in the type, so the loop's 3 must match it. dx
// and dy are written even when projected is false.
void writeAxes(std::ostringstream& out, const decisionMap::AxisArrow (&axes)[3])
{
    out << '[';
    for (int i = 0; i < 3; ++i) {
        const decisionMap::AxisArrow& a = axes[i];
        out << (i ? "," : "") << "{\"letter\":\"" << a.letter
            << "\",\"projected\":" << (a.projected ? "true" : "false") << ",\"dx\":" << a.dx
            << ",\"dy\":" << a.dy << '}';
    }
    out << ']';
}

void writeMarks(std::ostringstream& out, const std::vector<Mark>& marks,
                const ComparedJson& compared)
{
    out << '[';
    for (std::size_t i = 0; i < marks.size(); ++i) {
        out << (i ? "," : "") << "{\"angle\":" << marks[i].angle << ",\"action\":\""
            << decisionMap::actionName(marks[i].action) << '"';
        // Answers pair with marks by index. With three marks and two answers, the third mark gets
        // no "other".
        if (compared.rule != nullptr && i < compared.answers.size()) {
            out << ",\"other\":\"" << decisionMap::actionName(compared.answers[i]) << '"';
        }
        out << '}';
    }
    out << ']';
}

void writeComparison(std::ostringstream& out, const ComparedJson& compared)
{
    out << ",\"compared\":";
    if (compared.rule == nullptr) {
        out << "null";
        return;
    }
    out << '"' << rules::spelling(*compared.rule) << "\",\"comparedActions\":";
    writeArcs(out, compared.comparison->map.actions);
    out << ",\"differences\":[";
    const std::vector<decisionMap::Disagreement>& runs = compared.comparison->differences;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        out << (i ? "," : "") << "{\"start\":" << runs[i].start << ",\"end\":" << runs[i].end
            << ",\"program\":\"" << decisionMap::actionName(runs[i].mine) << "\",\"other\":\""
            << decisionMap::actionName(runs[i].theirs) << "\"}";
    }
    out << ']';
}

// The colour the ring and the legend give each action, by its name, so that
// the page's tests read the palette from the build rather than typing it.
void writeColours(std::ostringstream& out)
{
    const auto colour = [&out](const char* name, MoveCommand command) {
        const common::Colour c = decisionMap::actionColour(command);
        out << '"' << name << "\":[" << static_cast<int>(c.r) << ',' << static_cast<int>(c.g) << ','
            << static_cast<int>(c.b) << ']';
    };
    out << ",\"colours\":{";
    for (const reportFormat::ActionName& action : reportFormat::kActionNames) {
        colour(action.name, action.command);
        out << ',';
    }
    colour(reportFormat::kNoAction, kMoveNone);
    out << '}';
}

}  // namespace

std::string mapJson(const decisionMap::Map& map, const std::vector<Mark>& marks,
                    const ComparedJson& compared)
{
    std::ostringstream out;
    // Set before any number is written, since the helpers share this stream; 0.1 comes out as
    // 0.10000000000000001.
    out.precision(17);
    out << "{\"actions\":";
    writeArcs(out, map.actions);
    out << ",\"wedges\":";
    writeArcs(out, map.wedges);
    out << ",\"overlaps\":";
    writeOverlaps(out, map.overlaps);
    out << ",\"axes\":";
    writeAxes(out, map.axes);
    out << ",\"marks\":";
    writeMarks(out, marks, compared);
    writeComparison(out, compared);
    writeColours(out);
    out << '}';
    return out.str();
}

}  // namespace webpage
