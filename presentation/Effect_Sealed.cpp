/*
 * Plays cells 12 to 15 of the lightning sheet once, with its own sound, then leaves the canvas.
 */
#include "presentation/Effect_Sealed.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
constexpr int kFirst = 12, kCells = 4, kFrames = 4;
constexpr int kDraws = kCells * kFrames + 1;
}  // namespace

CEffect_Sealed::~CEffect_Sealed() { delete sheet; }

void CEffect_Sealed::Init() {
    delete sheet;
    sheet = new CAnimationSheet("data/effect/Lightning.png", 96, 96);
    sheet->Add(kFirst, kCells, kFrames, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    drawn = 0;
    SoundEffect().Request("Sealed");
}

void CEffect_Sealed::Draw() {
    // The 96-pixel cell starts 80 above the surface, so it reaches 16 below it.
    bool ended = sheet && sheet->Step(x - 16, y - 80, false) == 1;
    if (ended || ++drawn >= kDraws) Canvas().RemoveDraw(this);
}
