/*
 * Builds the file paths of the beginner towers and reads comma-separated numbers without failing:
 * bad text becomes 0 and large values are held to the int range.
 */
#include "screens/BeginnerFiles.h"

#include <climits>
#include <cstdlib>

namespace {
// "1-10", "11-20", ... for towers 1..50.
std::string FolderOf(int n) {
    // Integer division groups by tens: 20 gives 19 / 10 * 10 + 1 = 11, so "11-20", while 21 gives
    // "21-30".
    int first = (n - 1) / 10 * 10 + 1;
    return std::to_string(first) + "-" + std::to_string(first + 9);
}
}  // namespace

std::string BeginnerStagePath(int n) {
    if (n < 1 || n > kLastBeginnerStage) return {};
    return "data/BeginnerTower/" + FolderOf(n) + "/BeginnerTower-" + std::to_string(n) + ".csv";
}

std::string BeginnerSignPath(int n) {
    if (n < 1 || n > kLastBeginnerStage) return {};
    return "data/BeginnerTower/" + FolderOf(n) + "/BeginnerTower-" + std::to_string(n) + ".txt";
}

int ParseLeadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Capped after each digit, so v cannot overflow however long the text is. The value one
        // above INT_MAX is kept because its negative is INT_MIN.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

std::array<int, 10> ParseStageNumbers(const std::string& line) {
    std::array<int, 10> values{};
    size_t pos = 0;
    // "5,,12" gives 5, 0, 12 and seven more zeros; cells past the tenth are ignored.
    for (size_t k = 0; k < values.size(); ++k) {
        size_t comma = line.find(',', pos);
        values[k] = ParseLeadingInt(line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return values;
}
