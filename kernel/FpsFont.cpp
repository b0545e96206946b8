/*
 * Draws the frame rate in brackets, its right edge at x = 960, unless hidden or without a font.
 */
#include "kernel/FpsFont.h"

#include "kernel/Font.h"

void CFpsFont::Draw() {
    CFont* font = DefaultFont();
    if (fpsHidden == 1 || !font) return;
    std::string text = "[";
    text += FloatToText(fpsValue);
    text += ']';
    font->DrawText(text, 960 - font->Width(text), 0, Rgb(255, 255, 255));
}
