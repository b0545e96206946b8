// CSheetEffect: an effect that plays one run of cells of an effect image once
// over a floor, with its sound, then removes itself. The kinds differ only in
// their row of the table in SheetEffect.cpp.
#pragma once

#include "presentation/Effect.h"

class CAnimationSheet;

// In the order of the table's rows.
enum class SheetEffectKind {
    Fire,
    FireBall,
    Leaf,
    LeafScatter,
    LeafSword,
    Lightning,
    Poison,
    Punch,
    Sealed,
    SuperFire,
    Trick,
    Water,
    WaterGun,
};

class CSheetEffect : public CEffect {
public:
    // (x, y): the left end of the floor's surface on the screen.
    CSheetEffect(SheetEffectKind kind, int x, int y) : kind(kind), x(x), y(y) {}
    ~CSheetEffect() override;
    CSheetEffect(const CSheetEffect&) = delete;
    CSheetEffect& operator=(const CSheetEffect&) = delete;
    void Init() override;
    void Draw() override;

    SheetEffectKind kind;
    int x, y;
    int reserved = 0;
    CAnimationSheet* sheet = nullptr;  // on top; it decides the end
    CAnimationSheet* under = nullptr;  // a second run underneath, for the kinds with one
    int drawn = 0;                     // ends on time even when the image is missing
    int sink = 0;                      // 0, -step, -2 step ...: drawn at y + dy - sink
};
