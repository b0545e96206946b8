/*
 * Plays six cells of the lightning sheet once, with its sound, then leaves the canvas.
 */
#include "presentation/Effect_Lightning.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
constexpr int kFirst = 0, kCells = 6, kFrames = 4;
// The first cell is shown for 5 draws and the other five for 4, which makes 25.
constexpr int kDraws = kCells * kFrames + 1;
}  // namespace

CEffect_Lightning::~CEffect_Lightning() { delete sheet; }

void CEffect_Lightning::Init() {
    delete sheet;
    sheet = new CAnimationSheet("data/effect/Lightning.png", 96, 96);
    sheet->Add(kFirst, kCells, kFrames, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    drawn = 0;
    SoundEffect().Request("Lightning");
}

void CEffect_Lightning::Draw() {
    // Raised by the cell's full height, so its lower edge meets the floor's surface.
    bool ended = sheet && sheet->Step(x - 16, y - 96, false) == 1;
    if (ended || ++drawn >= kDraws) Canvas().RemoveDraw(this);
}
