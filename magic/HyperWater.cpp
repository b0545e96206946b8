/*
 * Restores the caster through the inherited HealCaster. EndCast comes last because it may delete
 * this.
 */
#include "magic/HyperWater.h"

CHyperWater::CHyperWater(CStatus* caster) : CWater(caster) { CHyperWater::Init(); }

void CHyperWater::Init() {
    SetValues("神の聖水", "神水", "自分の体力を全回復し、,状態異常を全て治す。", 999, kWater, 0, kSelf, false);
}

void CHyperWater::Update() {
    HealCaster(true);  // 999 always reaches the maximum
    EndCast();
}
