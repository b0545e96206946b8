/*
 * Reads a text file whose first line lists the names for floor 1, the second those for floor 2 and
 * so on, then picks among a floor's names at random.
 */
#include <algorithm>

#include "magic/MagicBuilder.h"
#include "platform/DataFiles.h"
#include "platform/Kit.h"

CDistribution::CDistribution(int rowCount, const std::string& path) {
    // The extra row lets floors index directly from 1. Row 0 stays empty.
    rows.resize(static_cast<size_t>(std::max(rowCount, 0)) + 1);
    std::vector<std::string> lines;
    if (!datafiles::ReadLines(path, kLineBytes, lines)) return;  // a missing file: every floor empty
    size_t n = std::min(lines.size(), rows.size() - 1);
    for (size_t floor = 1; floor <= n; ++floor) {
        const std::string& line = lines[floor - 1];
        size_t start = 0;
        while (start <= line.size()) {
            size_t comma = line.find(',', start);
            size_t end = comma == std::string::npos ? line.size() : comma;
            // Empty fields are dropped, so "A,,B," stores A and B. A name listed twice is stored
            // twice and fills two of the positions Pick draws from.
            if (end > start) rows[floor].push_back(line.substr(start, end - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
}

const std::vector<std::string>& CDistribution::Floor(int floor) const {
    static const std::vector<std::string> none;
    if (floor < 1 || static_cast<size_t>(floor) >= rows.size()) return none;
    return rows[static_cast<size_t>(floor)];
}

std::string CDistribution::Pick(int floor) const {
    const std::vector<std::string>& names = Floor(floor);
    if (names.empty()) return {};
    int k = kit().Random().Rand(static_cast<int>(names.size()) - 1);
    // The clamp keeps the index inside the list whatever number was drawn.
    return names[static_cast<size_t>(std::clamp(k, 0, static_cast<int>(names.size()) - 1))];
}
