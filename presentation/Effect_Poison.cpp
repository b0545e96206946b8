/*
 * Plays a small four-cell animation once while moving it down the screen, then leaves the canvas.
 */
#include "presentation/Effect_Poison.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
constexpr int kFirst = 0, kCells = 4, kFrames = 4;
constexpr int kDraws = kCells * kFrames + 1;
}  // namespace

CEffect_Poison::~CEffect_Poison() { delete sheet; }

void CEffect_Poison::Init() {
    delete sheet;
    sheet = new CAnimationSheet("data/effect/Poison.png", 32, 32);
    sheet->Add(kFirst, kCells, kFrames, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    sink = 0;
    drawn = 0;
    SoundEffect().Request("LeafPoison");
}

void CEffect_Poison::Draw() {
    // x + 16 centres the 32-pixel cell on the 64-pixel floor.
    bool ended = sheet && sheet->Step(x + 16, y - sink - 48, false) == 1;
    // sink is subtracted from y, so lowering it moves the cell down: its top goes from y - 48 on
    // the first draw to y on the 17th.
    sink -= 3;
    if (ended || ++drawn >= kDraws) Canvas().RemoveDraw(this);
}
