/*
 * Plays five cells of the attack sheet once, with its sound, then leaves the canvas.
 */
#include "presentation/Effect_Punch.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
constexpr int kFirst = 0, kCells = 5, kFrames = 3;
// One more than 5 * 3, because Step holds the first cell for 4 draws: 4 + 4 * 3 = 16.
constexpr int kDraws = kCells * kFrames + 1;
}  // namespace

CEffect_Punch::~CEffect_Punch() { delete sheet; }

void CEffect_Punch::Init() {
    delete sheet;
    sheet = new CAnimationSheet("data/effect/Attack.png", 96, 96);
    sheet->Add(kFirst, kCells, kFrames, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    drawn = 0;
    SoundEffect().Request("Punch");
}

void CEffect_Punch::Draw() {
    bool ended = sheet && sheet->Step(x - 16, y - 96, false) == 1;
    if (ended || ++drawn >= kDraws) Canvas().RemoveDraw(this);
}
