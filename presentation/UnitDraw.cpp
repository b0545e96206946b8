/*
 * Draws a unit at its world point less the camera offset, with its panel, element mark and
 * condition label, and writes the resulting screen position back to the status. Init sets the
 * point from the floor; afterwards CMoveDraw moves it, started by Draw when the unit's floor
 * differs from the one seen last. The object owns its sheet, panel and sprites, and Release frees
 * them at Finalize or destruction.
 */
#include "presentation/UnitDraw.h"

#include "battle/Status.h"
#include "battle/Tower.h"
#include "kernel/Canvas.h"
#include "persistence/Save.h"
#include "presentation/ActionPose.h"
#include "presentation/AnimationSheet.h"
#include "presentation/AttackDraw.h"
#include "presentation/MagicDraw.h"
#include "presentation/MoveDraw.h"
#include "presentation/Scroll.h"
#include "presentation/StatusDraw.h"

CUnitDraw::CUnitDraw(CStatus* unit, CAnimationSheet* sheet)
    : unit(unit), tower(Tower()), sheet(sheet), panel(new CStatusDraw(unit)), lastFloor(unit ? unit->floor : 0) {
    if (!sheet) return;
    sheet->Add(0, 8, 8, "Standing");
    sheet->Add(8, 2, 6, "damaging");
    sheet->Add(10, 2, 8, "attacking");
    sheet->Add(16, 4, 4, "magicing");
    // CMoveDraw looks these two up as "moving" plus walkPhase + 1, so the names must match.
    sheet->Add(12, 2, 8, "moving1");
    sheet->Add(14, 2, 8, "moving2");
}

CUnitDraw::~CUnitDraw() { Release(); }

void CUnitDraw::Release() {
    // Poses and glides still in the canvas must not reach a deleted sheet or unit.
    CActionPose::Forget(sheet, unit);
    CMoveDraw::Forget(this);
    delete sheet;
    sheet = nullptr;
    delete panel;
    panel = nullptr;
    delete conditionLabels;
    conditionLabels = nullptr;
    delete elementMarks;
    elementMarks = nullptr;
}

void CUnitDraw::Init() {
    camera = FindCamera();
    if (tower && unit) {
        // 64 pixels right and 8 up a floor: floor 3 of 10 lies at (192, 56).
        x = 64 * unit->floor;
        y = 8 * (tower->floorCount - unit->floor);
    }
    delete conditionLabels;
    delete elementMarks;
    conditionLabels = new CSprite("data/image/condition.png");
    elementMarks = new CSprite("data/image/ElementIcon.png");
    conditionTick = 0;
    conditionShown = -1;
}

void CUnitDraw::Finalize() { Release(); }

void CUnitDraw::DrawConditionLabel(int lx, int ly) {
    int active = 0;
    for (int c : unit->conditions)
        if (c > 0) ++active;
    if (active == 0) {
        conditionTick = 0;
        conditionShown = -1;
        return;
    }
    if (conditionTick == 0) {
        // The next active condition after the one shown, cyclically.
        for (int k = 1; k <= 4; ++k) {
            // With 1 shown and 0 and 3 active, k = 1 tries 2 and k = 2 finds 3; k = 4 comes back
            // to the one shown.
            int candidate = ((conditionShown < 0 ? -1 : conditionShown) + k) % 4;
            if (unit->conditions[static_cast<size_t>(candidate)] > 0) {
                conditionShown = candidate;
                break;
            }
        }
    }
    // A label stays for 91 draws, even if its condition ends meanwhile and another is still
    // active.
    if (++conditionTick > 90) conditionTick = 0;
    if (conditionLabels) conditionLabels->DrawRect(lx, ly, 0, 16 * conditionShown, 64, 16);
}

void CUnitDraw::Draw() {
    if (!unit) return;
    int ox, oy;
    CameraOffset(camera, ox, oy);
    if (panel) panel->DrawAt(x - ox, y - oy - 40);
    int cw = sheet ? sheet->cellWidth : 0;
    int ch = sheet ? sheet->cellHeight : 0;
    // Centres the cell on the 64-pixel floor: a 96-pixel cell starts 16 to the left.
    int sx = x - ox + (64 - cw) / 2;
    int sy = y - oy - 48 - ch;
    // Written before the hidden test, so a hidden unit's position stays current too.
    unit->screenX = sx;
    unit->screenY = sy;
    unit->cellX = x - ox;
    unit->cellY = y - oy - 48;
    if (elementMarks && SaveRecord().ElementsShown())
        elementMarks->DrawRect(x - ox + 24, sy - 32, unit->element * 16, 0, 16, 16);
    DrawConditionLabel(x - ox, sy - 16);
    if (unit->hidden == 1 || !sheet) return;
    bool mirrored = unit->direction == 1;
    // Other animations are reset to standing here, unless a walking glide has set walkBusy.
    if (sheet->CurrentName() != "Standing" && !unit->walkBusy) sheet->Set(sheet->Find("Standing"), true);
    if (lastFloor > 0 && lastFloor != unit->floor)
        Canvas().AddDraw(new CMoveDraw(lastFloor, unit->floor, this, unit, sheet), 100, "移動描画", true);
    sheet->Step(sx, sy, mirrored);
    // Updated after the comparison, so one floor change starts one glide.
    lastFloor = unit->floor;
}

void CUnitDraw::StartAttackPose() { Canvas().AddDraw(new CAttackDraw(sheet, unit), 1000, "damage", true); }

void CUnitDraw::StartMagicPose() { Canvas().AddDraw(new CMagicDraw(sheet, unit), 1000, "damage", true); }
