/*
 * Draws the player's hit points, gauge, power, element and conditions at fixed screen positions,
 * reading the status anew at each draw. The font size spaces the rows, and the element chart
 * follows below them.
 */
#include "presentation/TopPlayerStatusDraw.h"

#include "battle/Status.h"
#include "persistence/Save.h"
#include "presentation/Palette.h"

namespace {
const char* const kElementNames[4] = {"無", "炎", "草", "水"};
const char* const kConditionNames[4] = {"毒", "睡", "封", "弱"};
}  // namespace

CTopPlayerStatusDraw::CTopPlayerStatusDraw(CStatus* player)
    : gauge{0, 2, HealthyColour()}, font(DefaultFont()), unit(player),
      elementChart(new CSprite("data/image/Element.png")) {}

CTopPlayerStatusDraw::~CTopPlayerStatusDraw() { delete elementChart; }

void CTopPlayerStatusDraw::Draw() {
    if (!unit) return;
    // The shared font may have been missing at construction, so it is asked for again.
    if (!font) font = DefaultFont();
    // The fallback 14 still places the chart when there is no font: 78 + 56 + 2 = 136.
    const int fs = font ? font->fontSize : 14;
    if (font) {
        font->DrawText("HP :" + IntToText(unit->hp) + "/" + IntToText(unit->maxHp), 8, 64, White());
        // 8 pixels a hit point, so the bar's length shows the maximum: 10 gives 80.
        gauge.width = 8 * unit->maxHp;
        gauge.colour = GaugeColour(*unit);
        gauge.Draw(8, fs + 66, HpRatio(*unit));
        bool weak = unit->conditions[3] > 0;
        font->DrawText("力:" + IntToText(weak ? 1 : unit->power), 8, 72 + fs + 2, weak ? WeakBlue() : White());
        int e = unit->element;
        font->DrawText(std::string("属性:") + (e >= 0 && e < 4 ? kElementNames[e] : ""), 8, 74 + 2 * fs + 2, White());
        int cw = font->Width("無") + 4;
        for (int i = 0; i < 4; ++i)
            if (unit->conditions[static_cast<size_t>(i)] > 0)
                font->DrawText(kConditionNames[i], 8 + i * cw, 76 + 3 * fs + 2, White());
    }
    if (SaveRecord().ElementsShown()) elementChart->Draw(8, 78 + 4 * fs + 2);
}
