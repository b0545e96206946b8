/*
 * Plays cells 1 to 4 of the fire sheet once, with its sound, then leaves the canvas.
 */
#include "presentation/Effect_SuperFire.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
constexpr int kFirst = 1, kCells = 4, kFrames = 4;
constexpr int kDraws = kCells * kFrames + 1;
}  // namespace

CEffect_SuperFire::~CEffect_SuperFire() { delete sheet; }

void CEffect_SuperFire::Init() {
    delete sheet;
    sheet = new CAnimationSheet("data/effect/Fire.png", 96, 96);
    sheet->Add(kFirst, kCells, kFrames, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    drawn = 0;
    SoundEffect().Request("SuperFire");
}

void CEffect_SuperFire::Draw() {
    bool ended = sheet && sheet->Step(x - 16, y - 96, false) == 1;
    // drawn still brings the effect to an end when the image gave no cells and Step never returns
    // 1.
    if (ended || ++drawn >= kDraws) Canvas().RemoveDraw(this);
}
