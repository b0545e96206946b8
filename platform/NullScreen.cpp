/*
 * Holds the frame's life cycle for the kit: Clear empties the record, draws fill it, Present
 * counts the frame. Blending and brightness are stored in the kit, where later image and box draws
 * pick them up.
 */
#include "platform/NullScreen.h"

#include <cstdio>

#include "platform/NullKit.h"

void NullScreen::Clear() {
    // With drawing off, the record of the last drawn frame stays.
    if (!k.drawing) return;
    k.texts.clear();
    k.drawn.clear();
}

void NullScreen::Compose() {}

void NullScreen::Present() {
    // Sound loading counts these frames, so with drawing off no pending sound becomes ready.
    if (k.drawing) ++k.presented;
}

long NullScreen::PresentedFrames() const { return k.presented; }

void NullScreen::SetDrawing(bool on) { k.drawing = on; }

void NullScreen::SetBlend(BlendMode mode, int param) {
    k.blend = mode;
    k.blendParam = param;
}

void NullScreen::SetBright(int r, int g, int b) { k.bright = Rgb(r, g, b); }

void NullScreen::DrawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) {
    if (!k.recordDraws || !k.drawing) return;
    // Pushed directly, since Record drops handles without an image. A box from (10, 20) to (30,
    // 50) gets w 20 and h 30.
    k.drawn.push_back(NullKit::DrawnImage{NullKit::DrawKind::Box,
                                          -1,
                                          "",
                                          -1,
                                          x1,
                                          y1,
                                          0,
                                          0,
                                          x2 - x1,
                                          y2 - y1,
                                          x2,
                                          y2,
                                          false,
                                          1.0,
                                          0.0,
                                          k.blend,
                                          k.blendParam,
                                          k.bright,
                                          color,
                                          filled});
}

bool NullScreen::Screenshot(int x1, int y1, int x2, int y2, std::string& png) {
    // A valid PNG header of the right size, so that readers find an image.
    static const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // The length is passed because the header contains zero bytes.
    std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
    // Width, then height, highest byte first: 640 becomes 00 00 02 80. That completes the 24 bytes
    // PngHeaderSize needs.
    for (int v : {x2 - x1, y2 - y1})
        for (int s = 24; s >= 0; s -= 8) bytes += static_cast<char>((v >> s) & 0xFF);
    png = bytes;
    return true;
}
