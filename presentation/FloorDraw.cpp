#include "presentation/FloorDraw.h"

#include "battle/Status.h"
#include "presentation/Palette.h"

CFloorDraw::CFloorDraw(CStatus* player) : font(new CFont(32, 4)), player(player) {}

CFloorDraw::~CFloorDraw() { delete font; }

void CFloorDraw::Draw() {
    if (!player) return;
    // Floors below 10 take a leading space, so the number always fills two places.
    std::string text(player->floor < 10 ? 1 : 0, ' ');
    text += IntToText(player->floor);
    int width = font->Width(text);
    font->DrawText("F", width + x - 8, y + 32 / 3, White());
    font->DrawText(text, x, y, White());
}
