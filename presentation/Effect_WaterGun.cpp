/*
 * Plays the same five attack cells as CEffect_Punch, 16 pixels lower and with another sound, then
 * leaves the canvas.
 */
#include "presentation/Effect_WaterGun.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
constexpr int kFirst = 0, kCells = 5, kFrames = 3;
constexpr int kDraws = kCells * kFrames + 1;
}  // namespace

CEffect_WaterGun::~CEffect_WaterGun() { delete sheet; }

void CEffect_WaterGun::Init() {
    delete sheet;
    sheet = new CAnimationSheet("data/effect/Attack.png", 96, 96);
    sheet->Add(kFirst, kCells, kFrames, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    drawn = 0;
    SoundEffect().Request("WaterGun");
}

void CEffect_WaterGun::Draw() {
    bool ended = sheet && sheet->Step(x - 16, y - 80, false) == 1;
    // On draw 16 Step reports the end; the counter matters only if it does not.
    if (ended || ++drawn >= kDraws) Canvas().RemoveDraw(this);
}
