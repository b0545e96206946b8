/*
 * Works out which floors the shown magic would reach from the caster's floor and facing, and draws
 * spinning boxes there. Show stores the descriptor, and Draw turns its range shape into floors on
 * each frame, so the boxes follow the caster and the units as they move. Mark does the drawing and
 * drops floors outside the tower, so the shapes needn't check the edges.
 */
#include "heroine/DrawMagicRange.h"

#include <numbers>

#include "battle/Status.h"
#include "battle/Tower.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "platform/Kit.h"
#include "presentation/Scroll.h"

CDrawMagicRange::CDrawMagicRange(CStatus* caster) : caster(caster) {}

CDrawMagicRange::~CDrawMagicRange() {
    delete boxImage;
    delete boxOnUnitImage;
}

void CDrawMagicRange::Init() {
    delete boxImage;
    delete boxOnUnitImage;
    boxImage = new CSprite("data/effect/Rangebox.png");
    boxOnUnitImage = new CSprite("data/effect/Rangebox_OnUnit.png");
    tower = Tower();
    camera = FindCamera();
    spin = 0;
}

void CDrawMagicRange::Show(const MagicDescriptor& descriptor, const void* source) {
    if (source != shown) spin = 0;
    shown = source;
    magic = descriptor;
}

bool CDrawMagicRange::Eligible(const CStatus& unit) const {
    // Units in the caster's own actPhase are passed over, the caster included.
    if (caster && unit.actPhase == caster->actPhase) return false;
    return !(magic.skipsStatues && unit.actPhase == 2);
}

int CDrawMagicRange::NearestEligible(int from, int dir, int range) const {
    for (int k = 1; k <= range; ++k) {
        CUnitBase* u = UnitAt(from + dir * k);
        if (u && u->status && Eligible(*u->status)) return from + dir * k;
    }
    // 0 can mean "none" because floors start at 1; Draw tests the result as a condition.
    return 0;
}

void CDrawMagicRange::Mark(int floor, int floorCount, int ox, int oy) {
    if (floor < 1 || floor > floorCount) return;
    CSprite* image = UnitAt(floor) ? boxOnUnitImage : boxImage;
    if (!image || !image->texture) return;
    // Floor 3 of 20 gives x = 64 * 3 + 32 = 224 and y = 8 * 17 - 80 = 56, before the camera offset
    // is taken off.
    int cx = 64 * floor + 32 - ox;
    int cy = 8 * (floorCount - floor) - 48 - 32 - oy;
    // 240 draws make half a turn; a spin of 120 is a quarter turn.
    double angle = (spin % 240) * std::numbers::pi / 240;
    kit().Screen().SetBlend(BlendMode::Add, 192);
    kit().Images().DrawRotated(image->texture->handle, cx, cy, 1.0, angle);
    // Drawn twice on purpose: with additive blending the second pass brightens the box.
    kit().Images().DrawRotated(image->texture->handle, cx, cy, 1.0, angle);
    kit().Images().DrawRotated(image->texture->handle, cx, cy, static_cast<double>(0.6f), -angle);
    // Put back, or whatever is drawn next would be blended additively too.
    kit().Screen().SetBlend(BlendMode::None, 255);
}

void CDrawMagicRange::Draw() {
    ++spin;
    // The tower and the camera of the running climb (they may come after this preview).
    if (!tower) tower = Tower();
    if (!camera) camera = FindCamera();
    if (!tower || !caster) return;
    int ox, oy;
    CameraOffset(camera, ox, oy);
    const int n = tower->floorCount;
    const int p = caster->floor;
    const int d = caster->direction == 0 ? 1 : -1;
    const int r = magic.range;
    switch (magic.rangeShape) {
    case kNearestAhead:
        if (int f = NearestEligible(p, d, r)) Mark(f, n, ox, oy);
        break;
    case kLineAhead:
        for (int k = 1; k <= r; ++k) Mark(p + d * k, n, ox, oy);
        break;
    case kBothSides:
        for (int k = 1; k <= r; ++k) {
            Mark(p + k, n, ox, oy);
            Mark(p - k, n, ox, oy);
        }
        break;
    case kNearestEachSide:
        if (int f = NearestEligible(p, 1, r)) Mark(f, n, ox, oy);
        if (int f = NearestEligible(p, -1, r)) Mark(f, n, ox, oy);
        break;
    // Just the floor at full range: from floor 3 facing up with range 4, that is floor 7.
    case kAtRange: Mark(p + d * r, n, ox, oy); break;
    case kSelf: Mark(p, n, ox, oy); break;
    default: break;
    }
}
