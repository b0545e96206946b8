/*
 * Paints a panel by tiling 8x8 pieces of a frame sheet, then centres text lines over it. SetText
 * fills the lines, though callers may also write them directly, and DrawBorder can be used alone
 * by code that places its own text. The window owns its frame sprite, so SetFrame and Finalize
 * delete the old one.
 */
#include "ui/Window.h"

#include "platform/Kit.h"

CWindow::CWindow() : font(DefaultFont()) {}

CWindow::CWindow(C2DTexture* texture, int x, int y, int w, int h)
    : x(x), y(y), w(w), h(h), frame(texture ? new CSprite(texture) : nullptr), font(DefaultFont()) {}

CWindow::CWindow(const std::string& framePath, int x, int y, int w, int h)
    : CWindow(new C2DTexture(framePath), x, y, w, h) {}

CWindow::~CWindow() { delete frame; }

void CWindow::SetFrame(const std::string& framePath) {
    delete frame;
    frame = new CSprite(framePath);
}

void CWindow::Finalize() {
    lines.clear();
    delete frame;
    // The destructor deletes frame again, which is harmless only on null.
    frame = nullptr;
}

void CWindow::SetText(const std::string& text) {
    lines.clear();
    // Newlines split only a text without any comma.
    const char sepChar = text.find(',') == std::string::npos ? '\n' : ',';
    size_t pos = 0;
    for (;;) {
        size_t sep = text.find(sepChar, pos);
        if (sep == std::string::npos) break;
        lines.push_back(text.substr(pos, sep - pos));
        pos = sep + 1;
    }
    lines.push_back(text.substr(pos));
}

void CWindow::DrawBorder() const {
    if (!frame || !frame->texture || frame->texture->handle < 0) {
        if (!frame) {
            kit().Screen().DrawBox(x, y, x + w, y + h, Rgb(0, 0, 0), true);
            kit().Screen().DrawBox(x, y, x + w, y + h, Rgb(255, 255, 255), false);
        }
        // A frame without a usable texture draws nothing; the plain box is for a window with no
        // frame at all.
        return;
    }
    // Tiles are whole, so the far borders follow the rounded size: w = 100 puts the right one at x
    // + 96.
    int w8 = w / 8 * 8, h8 = h / 8 * 8;
    for (int i = 0; i < h / 8; ++i)
        for (int j = 0; j < w / 8; ++j) frame->DrawRect(x + 8 * j, y + 8 * i, 8, 8, 8, 8);
    for (int j = 0; j < w / 8; ++j) {
        frame->DrawRect(x + 8 * j, y - 8, 8, 0, 8, 8);
        frame->DrawRect(x + 8 * j, y + h8, 8, 16, 8, 8);
    }
    for (int i = 0; i < h / 8; ++i) {
        frame->DrawRect(x - 8, y + 8 * i, 0, 8, 8, 8);
        frame->DrawRect(x + w8, y + 8 * i, 16, 8, 8, 8);
    }
    frame->DrawRect(x - 8, y - 8, 0, 0, 8, 8);
    frame->DrawRect(x + w8, y - 8, 16, 0, 8, 8);
    frame->DrawRect(x - 8, y + h8, 0, 16, 8, 8);
    frame->DrawRect(x + w8, y + h8, 16, 16, 8, 8);
}

void CWindow::Draw() {
    if (!visible) return;
    DrawBorder();
    if (!font || lines.empty()) return;
    // One more gap than lines spaces the text evenly: h = 100 with 3 lines gives centres at 25, 50
    // and 75.
    unsigned step = static_cast<unsigned>(h) / static_cast<unsigned>(lines.size() + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        int ly = y + static_cast<int>(step * (i + 1)) - font->fontSize / 2;
        font->DrawText(lines[i], x + (w - font->Width(lines[i])) / 2, ly, Rgb(255, 255, 255));
    }
}
