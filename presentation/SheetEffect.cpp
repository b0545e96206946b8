#include "presentation/SheetEffect.h"

#include <cstddef>
#include <iterator>

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "presentation/AnimationSheet.h"

namespace {
struct SheetEffectRow {
    SheetEffectKind kind;
    const char* image;
    int cellSize;  // square cells
    int first, cells, framesPerCell;
    int underFirst;  // the first cell of a second run drawn underneath, or -1
    const char* sound;
    int dx, dy;    // the first frame is drawn at (x + dx, y + dy),
    int sinkStep;  // each later one this many pixels lower
};

using K = SheetEffectKind;

// Each plays cells * framesPerCell + 1 frames.
constexpr SheetEffectRow kRows[] = {
    // kind           image                      size first cells frames under   sound         dx    dy sink
    {K::Fire, "data/effect/Fire.png", 96, 11, 4, 4, -1, "Fire", -16, -80, 0},
    {K::FireBall, "data/effect/Fire2.png", 96, 17, 2, 8, -1, "FireBall", -16, -80, 0},
    {K::Leaf, "data/effect/Leaf.png", 96, 10, 2, 8, -1, "Leaf", -16, -80, 0},
    {K::LeafScatter, "data/effect/Leaf.png", 96, 0, 4, 4, -1, "Leaf", -16, -80, 0},
    // The blades on top, the petals underneath.
    {K::LeafSword, "data/effect/Leaf.png", 96, 2, 4, 4, 10, "LeafSword", -16, -80, 0},
    {K::Lightning, "data/effect/Lightning.png", 96, 0, 6, 4, -1, "Lightning", -16, -96, 0},
    // x + 16 centres the 32-pixel cell on the 64-pixel floor.
    {K::Poison, "data/effect/Poison.png", 32, 0, 4, 4, -1, "LeafPoison", 16, -48, 3},
    {K::Punch, "data/effect/Attack.png", 96, 0, 5, 3, -1, "Punch", -16, -96, 0},
    {K::Sealed, "data/effect/Lightning.png", 96, 12, 4, 4, -1, "Sealed", -16, -80, 0},
    {K::SuperFire, "data/effect/Fire.png", 96, 1, 4, 4, -1, "SuperFire", -16, -96, 0},
    {K::Trick, "data/effect/Leaf.png", 96, 0, 8, 2, -1, "Trick", -16, -80, 0},
    {K::Water, "data/effect/Water.png", 96, 0, 7, 2, -1, "Water", -16, -112, 3},
    {K::WaterGun, "data/effect/Attack.png", 96, 0, 5, 3, -1, "WaterGun", -16, -80, 0},
};

constexpr bool RowsInKindOrder() {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<std::size_t>(kRows[i].kind) != i) return false;
    return std::size(kRows) == static_cast<std::size_t>(K::WaterGun) + 1;
}
static_assert(RowsInKindOrder(), "one row per kind, in the kinds' order");

const SheetEffectRow& Row(SheetEffectKind kind) { return kRows[static_cast<std::size_t>(kind)]; }

// The row's image with its run from cell first playing once.
CAnimationSheet* Playing(const SheetEffectRow& row, int first) {
    auto* sheet = new CAnimationSheet(row.image, row.cellSize, row.cellSize);
    sheet->Add(first, row.cells, row.framesPerCell, "Playing");
    sheet->Set(sheet->Find("Playing"), false);
    return sheet;
}
}  // namespace

CSheetEffect::~CSheetEffect() {
    delete sheet;
    delete under;
}

void CSheetEffect::Init() {
    const SheetEffectRow& row = Row(kind);
    delete sheet;
    delete under;
    sheet = Playing(row, row.first);
    under = row.underFirst >= 0 ? Playing(row, row.underFirst) : nullptr;
    sink = 0;
    drawn = 0;
    SoundEffect().Request(row.sound);
}

void CSheetEffect::Draw() {
    const SheetEffectRow& row = Row(kind);
    int left = x + row.dx, top = y - sink + row.dy;
    if (under) under->Step(left, top, false);
    bool ended = sheet && sheet->Step(left, top, false) == 1;
    sink -= row.sinkStep;
    if (ended || ++drawn >= row.cells * row.framesPerCell + 1) Canvas().RemoveDraw(this);
}
