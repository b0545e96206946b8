/*
 * Draws four centred lines of text at a fixed screen position and removes itself when its time is
 * up. The constructor makes the fonts and the destructor frees them; Init only sets life, without
 * which the final tick test would never match.
 */
#include "presentation/Effect_DrawLevelUp.h"

#include <algorithm>

#include "kernel/Canvas.h"

CEffect_DrawLevelUp::CEffect_DrawLevelUp(int x, int y, int width, int reserved)
    : x(x + width / 2), y(y - 64), width(width), reserved(reserved), bigFont(new CFont(20, 1)),
      smallFont(new CFont(14, 1)) {}

CEffect_DrawLevelUp::~CEffect_DrawLevelUp() {
    delete bigFont;
    delete smallFont;
}

void CEffect_DrawLevelUp::Init() { life = 180; }

void CEffect_DrawLevelUp::Draw() {
    ++tick;
    // Tick 150 still gives 30 * 8 + 15 = 255, so the fade starts without a jump, and tick 180
    // gives 15.
    int param = tick < life - 30 ? 255 : std::clamp((life - tick) * 8 + 15, 0, 255);
    kit().Screen().SetBlend(BlendMode::Add, param);
    const KitColor green = Rgb(112, 232, 112);
    auto centred = [&](const CFont* font, const char* text, int ty) {
        font->DrawText(text, x - font->Width(text) / 2, ty, green);
    };
    centred(bigFont, "- LEVEL UP ! -", y);
    centred(smallFont, "HP + 15", y + 32);
    centred(smallFont, "Power + 1", y + 48);
    centred(smallFont, "Magic + 1", y + 64);
    kit().Screen().SetBlend(BlendMode::None, 255);
    if (tick == life) Canvas().RemoveDraw(this);
}
