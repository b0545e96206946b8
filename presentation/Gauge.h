// CGauge: the hit point bar of the status draws: a black box, a white
// outline and a bar of width x ratio in the given colour.
#pragma once

#include "platform/Kit.h"

class CStatus;

struct CGauge {
    int width = 0;
    int height = 0;
    KitColor colour = Rgb(112, 232, 112);

    void Draw(int x, int y, float ratio) const;
};

// Low when hp <= trunc(maxHp x 0.25) in single precision.
bool HpLow(int hp, int maxHp);
// The gauge colour for the status: healthy green or low red.
KitColor GaugeColour(const CStatus& unit);
// hp / maxHp, 0 when maxHp is not positive.
float HpRatio(const CStatus& unit);
