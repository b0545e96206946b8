/*
 * Wraps a font handle of the platform kit, which the object creates and releases, and places text
 * with it. The centring methods measure the text and end up in DrawText. The free functions look
 * up the shared font and format numbers.
 */
#include "kernel/Font.h"

#include <cstdio>

#include "kernel/TaskList.h"

CFont::CFont(int size, int thickness)
    : fontHandle(kit().Fonts().Create(size, thickness)), fontSize(size), fontThickness(thickness) {}

CFont::~CFont() {
    if (fontHandle >= 0) kit().Fonts().Delete(fontHandle);
}

void CFont::DrawText(const std::string& text, int x, int y, KitColor color) const {
    kit().Fonts().Draw(fontHandle, x, y, text, color);
}

void CFont::DrawCentered(const std::string& text, int areaWidth, int y, KitColor color) const {
    // A text 100 wide in an area of 960 starts at 430; one wider than the area starts left of it.
    DrawText(text, (areaWidth - Width(text)) / 2, y, color);
}

void CFont::DrawCenteredIn(const std::string& text, int areaWidth, int left, int y, KitColor color) const {
    DrawText(text, left + (areaWidth - Width(text)) / 2, y, color);
}

void CFont::DrawCenteredLine(const std::string& text, int areaWidth, int left, int top, int line,
                             KitColor color) const {
    DrawCenteredIn(text, areaWidth, left, top + line * (fontSize + 2), color);
}

int CFont::Width(const std::string& text) const { return kit().Fonts().Width(fontHandle, text); }

// Null when nothing is registered under the name or it is not a CFont, so callers test it before
// drawing.
CFont* DefaultFont() { return dynamic_cast<CFont*>(MainTaskList().GetObject("defaultfont")); }

std::string IntToText(int n) { return std::to_string(n); }

std::string IntToText2(int n) {
    char buf[16];
    // Pads to at least two digits: 7 becomes "07", 123 stays "123".
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string FloatToText(float f) {
    char buf[64];
    // Rounds to one decimal, so 59.96 reads "60.0".
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(f));
    return buf;
}
