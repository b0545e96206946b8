/*
 * Slides a unit's drawing to its new floor by writing the drawing's x and y once a frame. Init
 * fixes the target and the step; Draw advances and removes the glide at the end. A shared list of
 * live glides lets Forget cut them off from a drawing that is going away.
 */
#include "presentation/MoveDraw.h"

#include <algorithm>
#include <vector>

#include "battle/Status.h"
#include "battle/Tower.h"
#include "kernel/Canvas.h"
#include "presentation/AnimationSheet.h"
#include "presentation/UnitDraw.h"

namespace {
std::vector<CMoveDraw*>& LiveGlides() {
    // Allocated and not deleted, so a glide destroyed during program exit still finds the list.
    static auto* glides = new std::vector<CMoveDraw*>();
    return *glides;
}
}  // namespace

CMoveDraw::CMoveDraw(int fromFloor, int toFloor, CUnitDraw* unitDraw, CStatus* unit, CAnimationSheet* sheet)
    : fromFloor(fromFloor), toFloor(toFloor), unitDraw(unitDraw), unit(unit), sheet(sheet) {
    LiveGlides().push_back(this);
}

CMoveDraw::~CMoveDraw() {
    auto& glides = LiveGlides();
    glides.erase(std::remove(glides.begin(), glides.end(), this), glides.end());
}

void CMoveDraw::Forget(const CUnitDraw* draw) {
    for (CMoveDraw* g : LiveGlides())
        if (g->unitDraw == draw) {
            g->unitDraw = nullptr;
            g->unit = nullptr;
            g->sheet = nullptr;
            // Draw tests this first, so it does not reach the null pointers.
            g->finished = true;
        }
}

void CMoveDraw::Init() {
    CTower* tower = Tower();
    if (!tower || !unitDraw || !unit) {
        // Not yet in the canvas here: it leaves at its first draw.
        finished = true;
        return;
    }
    startX = unitDraw->x;
    startY = unitDraw->y;
    targetX = 64 * toFloor;
    targetY = 8 * (tower->floorCount - toFloor);
    framesLeft = 16;
    // 0.0625 is 1/16: from floor 3 to 5 that is 128 / 16 = 8 pixels right and 1 up a frame.
    stepX = static_cast<float>(targetX - startX) * 0.0625f;
    stepY = static_cast<float>(targetY - startY) * 0.0625f;
    curX = static_cast<float>(startX);
    curY = static_cast<float>(startY);
    if (unit->walking) {
        if (sheet) sheet->Set(sheet->Find("moving" + std::to_string(unit->walkPhase + 1)), true);
        unit->walkPhase = 1 - unit->walkPhase;
    }
}

void CMoveDraw::Draw() {
    if (finished) {
        Canvas().RemoveDraw(this);
        return;
    }
    curX += stepX;
    curY += stepY;
    unitDraw->x = static_cast<int>(curX);
    unitDraw->y = static_cast<int>(curY);
    // Keeps CUnitDraw::Draw from switching back to "Standing" during the glide.
    if (unit->walking) unit->walkBusy = true;
    // The 17th draw: the step just added is one too many and is replaced by the exact target.
    if (framesLeft == 0) {
        unitDraw->x = targetX;
        unitDraw->y = targetY;
        unit->walkBusy = false;
        Canvas().RemoveDraw(this);
        return;
    }
    --framesLeft;
}
