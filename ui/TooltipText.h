// Tooltip texts and frames: every comma starts a new line; the frame fits
// the widest line and opens on the other side of the pointer near an edge.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/Font.h"
#include "ui/Window.h"

inline std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    for (size_t comma; (comma = text.find(',', pos)) != std::string::npos; pos = comma + 1)
        lines.push_back(text.substr(pos, comma - pos));
    lines.push_back(text.substr(pos));
    return lines;
}

// Sizes the window for its title and lines below headLines rows of heading,
// draws its frame at the flipped position and returns that position. The
// window keeps its own x, y (the placement at the pointer).
inline void DrawTooltipFrame(CWindow& window, const CFont& font, const std::string& title, int headLines, int& left,
                             int& top) {
    const int fs = font.fontSize;
    int width = font.Width(title);
    for (const std::string& line : window.lines) width = std::max(width, font.Width(line));
    window.w = width;
    window.h = (fs + 4) * (static_cast<int>(window.lines.size()) + headLines) + 4;
    left = window.x + window.w > 960 ? window.x - window.w - 36 : window.x;
    top = window.y + window.h > 540 ? window.y - window.h - 16 : window.y;
    int keepX = window.x, keepY = window.y;
    window.x = left;
    window.y = top;
    window.DrawBorder();
    window.x = keepX;
    window.y = keepY;
}
