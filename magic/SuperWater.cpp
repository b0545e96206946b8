/*
 * Strengthens CWater by asking the shared HealCaster to clear conditions too.
 */
#include "magic/SuperWater.h"

// CWater's constructor has already set 15; this later Init replaces it with 25.
CSuperWater::CSuperWater(CStatus* caster) : CWater(caster) { CSuperWater::Init(); }

void CSuperWater::Init() {
    SetValues("女神の水", "女神", "自分の体力を25だけ回復し、,状態異常を全て治す。", 25, kWater, 0, kSelf, false);
}

void CSuperWater::Update() {
    HealCaster(true);
    EndCast();
}
