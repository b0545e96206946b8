/*
 * Draws a unit's small panel from its current status, so a change of hit points, power or
 * conditions shows at the next DrawAt; the name alone is fixed at construction.
 */
#include "presentation/StatusDraw.h"

#include "battle/Status.h"
#include "platform/Cp932.h"
#include "presentation/Palette.h"

namespace {
const char* const kElementNames[4] = {"無", "炎", "草", "水"};
const char* const kConditionNames[4] = {"毒", "睡", "封", "弱"};
}  // namespace

CStatusDraw::CStatusDraw(CStatus* unit)
    : gauge{48, 2, HealthyColour()}, font(new CFont(12, 1)), unit(unit),
      panelName(unit ? cp932::CutUtf8(unit->displayName, 8) : std::string()) {}

CStatusDraw::~CStatusDraw() { delete font; }

void CStatusDraw::DrawAt(int px, int py) {
    if (!unit) return;
    const int s = 12;
    font->DrawText(panelName, px, py, White());
    font->DrawText("HP:" + IntToText(unit->hp), px, py + s + 2, White());
    gauge.colour = GaugeColour(*unit);
    gauge.Draw(px, py + 2 * (s + 2), HpRatio(*unit));
    // A weak unit shows power 1 whatever its own power is.
    bool weak = unit->conditions[3] > 0;
    font->DrawText("力:" + IntToText(weak ? 1 : unit->power), px, py + 2 * (s + 5) + 2, weak ? WeakBlue() : White());
    int e = unit->element;
    // An element outside 0..3 gets an empty name and, from ElementColour, white.
    font->DrawText(std::string("属性:") + (e >= 0 && e < 4 ? kElementNames[e] : ""), px, py + 3 * (s + 4) + 2,
                   ElementColour(e));
    int cw = font->Width("無") + 4;
    // Three labels to a row: i = 3 starts the second row, at py + 78 instead of py + 64.
    for (int i = 0; i < 4; ++i)
        if (unit->conditions[static_cast<size_t>(i)] > 0)
            font->DrawText(kConditionNames[i], px + (i % 3) * cw, py + (i / 3 + 4) * (s + 2) + 8, White());
}
