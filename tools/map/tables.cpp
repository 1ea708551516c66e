#include "tables.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>

#include "driver/driver.h"

namespace mapTool {

namespace {

// A run of directions and what the table says of it.
struct Row {
    double start;  // radians
    double end;
    std::string what;
};

double toDegrees(double radians)
{
    return radians * 180.0 / M_PI;
}

void flushTable()
{
    std::cout.flush();
    if (!std::cout) {
        throw driver::Error("cannot write the table to standard output");
    }
}

// The rows in order of their start within [0, 360) degrees; the one
// crossing 0 ends below its start. A row of the whole circle ends a turn on.
void printRows(const std::string& header, std::vector<Row> rows)
{
    for (Row& row : rows) {
        // Measured before the ends are wrapped: a run from 0 to 360 degrees would otherwise become
        // 0 to 0 and no longer show as a whole turn.
        const double width = row.end - row.start;
        row.start = decisionMap::normalizedAngle(row.start);
        row.end = width >= 2.0 * M_PI ? row.start + width : decisionMap::normalizedAngle(row.end);
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.start < b.start; });
    std::cout << header << '\n' << std::fixed << std::setprecision(7);
    for (const Row& row : rows) {
        // A row that crosses 0 needs a turn added: 350 to 10 degrees gives 10 + 360 - 350 = 20.
        const double width =
            row.end > row.start ? row.end - row.start : row.end + 2.0 * M_PI - row.start;
        std::cout << toDegrees(row.start) << ' ' << toDegrees(row.end) << ' ' << toDegrees(width)
                  << ' ' << row.what << '\n';
    }
    flushTable();
}

}  // namespace

void printRegions(const decisionMap::Map& map)
{
    std::vector<Row> rows(map.actions.size());
    std::transform(map.actions.begin(), map.actions.end(), rows.begin(), [](const auto& arc) {
        return Row{arc.start, arc.end, decisionMap::actionName(arc.command)};
    });
    printRows("start_deg end_deg width_deg action", rows);
}

void printDisagreements(const std::vector<decisionMap::Disagreement>& runs,
                        const rules::Choice& compared)
{
    std::vector<Row> rows(runs.size());
    std::transform(runs.begin(), runs.end(), rows.begin(), [](const auto& run) {
        return Row{run.start, run.end,
                   decisionMap::actionName(run.mine) + ' ' + decisionMap::actionName(run.theirs)};
    });
    printRows("start_deg end_deg width_deg " + rules::spelling(rules::programChoice()) + ' ' +
                  rules::spelling(compared),
              rows);
}

void printAtlas(const std::vector<atlas::Figures>& cells)
{
    std::cout << "azimuth_deg elevation_deg";
    for (const rules::Rule* rule : rules::all()) {
        std::cout << " unknown_pct_" << rules::spelling(rules::defaultsOf(*rule));
    }
    std::cout << " ordered_pct_" << rules::spelling(rules::programChoice()) << '\n' << std::fixed;
    for (int row = 0; row < atlas::kRows; ++row) {
        for (int column = 0; column < atlas::kColumns; ++column) {
            const atlas::Direction eye = atlas::cellCentre(column, row);
            const atlas::Figures& f =
                cells[static_cast<std::size_t>(row) * atlas::kColumns + column];
            std::cout << std::setprecision(0) << eye.azimuth << ' ' << eye.elevation
                      << std::setprecision(4);
            for (const double share : f.unknown) {
                std::cout << ' ' << 100.0 * share;
            }
            std::cout << ' ' << 100.0 * f.ordered << '\n';
        }
    }
    flushTable();
}

void printStability(const std::vector<StabilityRow>& rows)
{
    std::cout << "rule changes sign unknown worst_direction worst_changes\n" << std::fixed;
    for (const StabilityRow& row : rows) {
        std::cout << rules::spelling(row.choice) << ' ' << std::setprecision(3)
                  << row.figures.changes << ' ' << row.figures.sign << ' ' << std::setprecision(2)
                  << row.figures.unknown << ' ' << row.figures.worstDirection << ' '
                  << row.figures.worstChanges << '\n';
    }
    flushTable();
}

}  // namespace mapTool
