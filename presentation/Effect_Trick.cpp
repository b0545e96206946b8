/*
 * Plays the first eight cells of the leaf sheet once, with its sound, then leaves the canvas.
 */
#include "presentation/Effect_Trick.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
constexpr int kFirst = 0, kCells = 8, kFrames = 2;
// The first cell gets 3 draws and the other seven 2 each: 17.
constexpr int kDraws = kCells * kFrames + 1;
}  // namespace

CEffect_Trick::~CEffect_Trick() { delete sheet; }

void CEffect_Trick::Init() {
    delete sheet;
    sheet = new CAnimationSheet("data/effect/Leaf.png", 96, 96);
    sheet->Add(kFirst, kCells, kFrames, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    drawn = 0;
    SoundEffect().Request("Trick");
}

void CEffect_Trick::Draw() {
    bool ended = sheet && sheet->Step(x - 16, y - 80, false) == 1;
    if (ended || ++drawn >= kDraws) Canvas().RemoveDraw(this);
}
