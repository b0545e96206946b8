// CDrawMagicRange: the spinning boxes that preview on which floors the magic
// under the pointer would act. Drawn by the action bar's draw, not the canvas.
#pragma once

#include "kernel/GameObject.h"
#include "kernel/Texture.h"
#include "magic/Magic.h"

class CScroll;
class CStatus;
class CTower;

class CDrawMagicRange : public CDraw {
public:
    explicit CDrawMagicRange(CStatus* caster);
    ~CDrawMagicRange() override;
    CDrawMagicRange(const CDrawMagicRange&) = delete;
    CDrawMagicRange& operator=(const CDrawMagicRange&) = delete;

    void Init() override;
    void Draw() override;

    // Takes the descriptor to preview; the spin restarts when the source differs.
    void Show(const MagicDescriptor& descriptor, const void* source);
    // Whether a unit counts as a target of the nearest-unit shapes.
    bool Eligible(const CStatus& unit) const;

    MagicDescriptor magic;
    CStatus* caster;
    CTower* tower = nullptr;
    CSprite* boxImage = nullptr;
    CSprite* boxOnUnitImage = nullptr;
    CScroll* camera = nullptr;
    int spin = 0;
    const void* shown = nullptr;

private:
    // The first floor from+dir*k (k = 1..range) with an eligible unit, or 0.
    int NearestEligible(int from, int dir, int range) const;
    void Mark(int floor, int floorCount, int ox, int oy);
};
