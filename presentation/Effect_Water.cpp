/*
 * Plays seven cells once while moving them down the screen, then leaves the canvas.
 */
#include "presentation/Effect_Water.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
constexpr int kFirst = 0, kCells = 7, kFrames = 2;
constexpr int kDraws = kCells * kFrames + 1;
}  // namespace

CEffect_Water::~CEffect_Water() { delete sheet; }

void CEffect_Water::Init() {
    delete sheet;
    sheet = new CAnimationSheet("data/effect/Water.png", 96, 96);
    sheet->Add(kFirst, kCells, kFrames, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    sink = 0;
    drawn = 0;
    SoundEffect().Request("Water");
}

void CEffect_Water::Draw() {
    bool ended = sheet && sheet->Step(x - 16, y - sink - 112, false) == 1;
    // A falling sink lowers the picture: the cell's top goes from y - 112 to y - 70 on the 15th
    // draw.
    sink -= 3;
    if (ended || ++drawn >= kDraws) Canvas().RemoveDraw(this);
}
