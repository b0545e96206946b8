/*
 * Draws a hit point bar and derives its colour and fill ratio from a status.
 */
#include "presentation/Gauge.h"

#include "battle/Status.h"
#include "presentation/Palette.h"

void CGauge::Draw(int x, int y, float ratio) const {
    kit().Screen().DrawBox(x, y, x + width + 6, y + height + 6, Rgb(0, 0, 0), true);
    kit().Screen().DrawBox(x + 1, y + 1, x + width + 5, y + height + 5, White(), false);
    kit().Screen().DrawBox(x + 3, y + 3, x + 3 + static_cast<int>(static_cast<float>(width) * ratio), y + height + 3,
                           colour, true);
}

// The cast drops the fraction: with maxHp 10 the limit is 2.5 cut to 2, so 2 is low and 3 is not.
bool HpLow(int hp, int maxHp) { return hp <= static_cast<int>(static_cast<float>(maxHp) * 0.25f); }

KitColor GaugeColour(const CStatus& unit) { return HpLow(unit.hp, unit.maxHp) ? LowColour() : HealthyColour(); }

float HpRatio(const CStatus& unit) {
    return unit.maxHp > 0 ? static_cast<float>(unit.hp) / static_cast<float>(unit.maxHp) : 0.0f;
}
