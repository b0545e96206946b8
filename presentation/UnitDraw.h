// CUnitDraw: one unit on the tower: its sprite on its floor, its status
// panel, its element mark and condition label; it starts a glide when the
// unit's floor changes, and the player's attack and magic poses.
#pragma once

#include "kernel/GameObject.h"
#include "kernel/Texture.h"

class CAnimationSheet;
class CScroll;
class CStatus;
class CStatusDraw;
class CTower;

class CUnitDraw : public CDraw {
public:
    // Takes over the sheet and adds the standard animations to it.
    CUnitDraw(CStatus* unit, CAnimationSheet* sheet);
    ~CUnitDraw() override;
    CUnitDraw(const CUnitDraw&) = delete;
    CUnitDraw& operator=(const CUnitDraw&) = delete;

    void Init() override;
    void Draw() override;
    void Finalize() override;

    // Adds the pose as "damage" (1000, owned); its first draw freezes the logic for 16 frames.
    void StartAttackPose();
    void StartMagicPose();

    int x = 0, y = 0;  // the unit's world point
    CStatus* unit;
    CTower* tower;
    CAnimationSheet* sheet;
    CSprite* conditionLabels = nullptr;
    int conditionTick = 0;
    int conditionShown = -1;
    CSprite* elementMarks = nullptr;
    CStatusDraw* panel;
    CScroll* camera = nullptr;
    int lastFloor;

private:
    void DrawConditionLabel(int lx, int ly);
    void Release();
};
