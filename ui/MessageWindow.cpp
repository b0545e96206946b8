/*
 * AddMessage appends to a bounded history and raises the count of visible lines, Draw paints that
 * many from the end of the history, and Hide zeroes the count but keeps the history, so a reopened
 * window shows only messages added since.
 */
#include "ui/MessageWindow.h"

#include <algorithm>

void CMessageWindow::Init() {
    msgFont = DefaultFont();
    font = msgFont;
    maxShown = 4;
    shown = 0;
    lines.clear();
    int size = msgFont ? msgFont->fontSize : 14;
    x = 240;
    y = 524 - (size + 8) * maxShown;
    w = 480;
    h = (size + 4) * maxShown;
    SetFrame("data/image/window/Window1.png");
}

void CMessageWindow::AddMessage(const std::string& text, bool show) {
    visible = show;
    if (lines.size() >= kHistory) lines.erase(lines.begin());
    shown = std::min(shown + 1, maxShown);
    lines.push_back(text);
    ++added;
}

void CMessageWindow::Hide() {
    visible = false;
    shown = 0;
}

void CMessageWindow::Draw() {
    if (!visible) return;
    DrawBorder();
    if (!msgFont) return;
    int n = std::min(shown, static_cast<int>(lines.size()));
    for (int k = 0; k < n; ++k) {
        // The newest line lands at the bottom: with 10 lines and n = 4 this reads indexes 6 to 9.
        const std::string& line = lines[lines.size() - static_cast<size_t>(n) + static_cast<size_t>(k)];
        msgFont->DrawText(line, x, y - 2 + k * (msgFont->fontSize + 4), Rgb(255, 255, 255));
    }
}

CMessageWindow& MessageWindow() {
    static auto* window = new CMessageWindow();
    return *window;
}
