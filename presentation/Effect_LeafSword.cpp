/*
 * Runs two animations from the same image in step, at the same place, and leaves the canvas when
 * they end. Each has its own sheet because a sheet holds just one current cell and tick.
 */
#include "presentation/Effect_LeafSword.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
constexpr int kFirst = 2, kFirst2 = 10, kCells = 4, kFrames = 4;
constexpr int kDraws = kCells * kFrames + 1;

// The caller owns the returned sheet.
CAnimationSheet* Playing(int first) {
    auto* sheet = new CAnimationSheet("data/effect/Leaf.png", 96, 96);
    sheet->Add(first, kCells, kFrames, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    return sheet;
}
}  // namespace

CEffect_LeafSword::~CEffect_LeafSword() {
    delete sheet;
    delete sheet2;
}

void CEffect_LeafSword::Init() {
    delete sheet;
    delete sheet2;
    sheet = Playing(kFirst);
    sheet2 = Playing(kFirst2);
    drawn = 0;
    SoundEffect().Request("LeafSword");
}

void CEffect_LeafSword::Draw() {
    // Drawn first, so it lies underneath; its result can be ignored because both runs have the
    // same length.
    if (sheet2) sheet2->Step(x - 16, y - 80, false);
    bool ended = sheet && sheet->Step(x - 16, y - 80, false) == 1;
    if (ended || ++drawn >= kDraws) Canvas().RemoveDraw(this);
}
