// Splitting of tooltip texts: every comma starts a new line.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    for (size_t comma; (comma = text.find(',', pos)) != std::string::npos; pos = comma + 1)
        lines.push_back(text.substr(pos, comma - pos));
    lines.push_back(text.substr(pos));
    return lines;
}
