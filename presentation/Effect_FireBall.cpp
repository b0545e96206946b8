/*
 * Plays two cells of a fire sheet once, with its sound, then leaves the canvas.
 */
#include "presentation/Effect_FireBall.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
constexpr int kFirst = 17, kCells = 2, kFrames = 8;
constexpr int kDraws = kCells * kFrames + 1;
}  // namespace

CEffect_FireBall::~CEffect_FireBall() { delete sheet; }

void CEffect_FireBall::Init() {
    delete sheet;
    sheet = new CAnimationSheet("data/effect/Fire2.png", 96, 96);
    sheet->Add(kFirst, kCells, kFrames, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    drawn = 0;
    SoundEffect().Request("FireBall");
}

void CEffect_FireBall::Draw() {
    bool ended = sheet && sheet->Step(x - 16, y - 80, false) == 1;
    // The animation ends by itself on draw 17. The counter has the same limit and ends the effect
    // when the sheet did not load, since Step then keeps returning -1.
    if (ended || ++drawn >= kDraws) Canvas().RemoveDraw(this);
}
