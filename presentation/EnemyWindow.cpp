/*
 * Shows a unit's name and description in a frame at a given point. Show copies the texts and
 * caches the split lines, so Draw needs no access to the unit.
 */
#include "presentation/EnemyWindow.h"

#include <algorithm>

#include "battle/Status.h"
#include "presentation/Palette.h"
#include "ui/TooltipText.h"

CEnemyWindow::CEnemyWindow(const std::string& framePath) : CWindow(framePath, 0, 0, 64, 64) {}

void CEnemyWindow::Show(const CStatus& unit, int px, int py) {
    x = px;
    // The empty test forces a first split even if both texts equal the initial empty ones.
    y = py;
    // The text is split again only when it changes.
    if (unit.displayName != displayName || unit.description != description || lines.empty()) {
        displayName = unit.displayName;
        description = unit.description;
        lines = SplitAtCommas(description);
    }
    visible = true;
}

void CEnemyWindow::Draw() {
    if (!visible) return;
    if (!font) font = DefaultFont();
    if (!font) return;
    const int fs = font->fontSize;
    int left = 0, top = 0;
    DrawTooltipFrame(*this, *font, displayName, 1, left, top);
    font->DrawText(displayName, left, top, White());
    // Row 0 is the name, hence i + 1: at font size 16 the lines start 20, 40 and 60 pixels below
    // top.
    for (size_t i = 0; i < lines.size(); ++i)
        font->DrawText(lines[i], left, top + (fs + 4) * (static_cast<int>(i) + 1), White());
}
