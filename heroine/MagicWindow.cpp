/*
 * Keeps one magic's texts and draws them as a tooltip. Show stores the descriptor and splits its
 * description into lines; Draw puts those under the name and the element. Nothing is drawn while
 * the window is hidden or the default font is not there yet.
 */
#include "heroine/MagicWindow.h"

#include <algorithm>

#include "presentation/Palette.h"
#include "ui/TooltipText.h"

namespace {
const char* const kElementNames[4] = {"無", "火", "草", "水"};
}

CMagicWindow::CMagicWindow() : CWindow("data/image/window/Window1.png", 0, 0, 64, 64) {}

void CMagicWindow::Show(const MagicDescriptor& descriptor, int px, int py, const std::string& keysLine) {
    x = px;
    y = py;
    // Compared before keys and magic are overwritten below, so the text is split again only on a
    // change; the empty test covers a first call whose texts equal the stored ones.
    if (descriptor.description != magic.description || keysLine != keys || lines.empty()) {
        lines = SplitAtCommas(descriptor.description);
        if (!keysLine.empty()) lines.push_back(keysLine);
    }
    keys = keysLine;
    magic = descriptor;
    visible = true;
}

void CMagicWindow::Draw() {
    if (!visible) return;
    if (!font) font = DefaultFont();
    if (!font) return;
    const int fs = font->fontSize;
    int left = 0, top = 0;
    DrawTooltipFrame(*this, *font, magic.displayName, 2, left, top);
    int e = magic.element;
    font->DrawText(magic.displayName, left, top, White());
    // An element outside 0 to 3 shows the label alone instead of reading past the table.
    font->DrawText(std::string("属性:") + (e >= 0 && e < 4 ? kElementNames[e] : ""), left, top + fs + 4, White());
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool keysLine = !keys.empty() && i + 1 == lines.size();
        // Rows 0 and 1 hold the name and the element, hence + 2: at font size 14 the first line
        // sits at top + 36.
        font->DrawText(lines[i], left, top + (fs + 4) * (static_cast<int>(i) + 2), keysLine ? KeysColour() : White());
    }
}
