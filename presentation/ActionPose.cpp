/*
 * Plays one pose on a unit's sheet while the logic is frozen, then puts the sheet back to standing
 * and removes itself. A list of live poses lets Forget reach those whose sheet or unit is going
 * away.
 */
#include "presentation/ActionPose.h"

#include <algorithm>
#include <vector>

#include "battle/Status.h"
#include "kernel/Canvas.h"
#include "kernel/TaskList.h"
#include "presentation/AnimationSheet.h"

namespace {
std::vector<CActionPose*>& LivePoses() {
    // Never destroyed, so a pose deleted late in the program's exit still finds the list.
    static auto* poses = new std::vector<CActionPose*>();
    return *poses;
}
}  // namespace

// The pose name is kept as a pointer, so the caller's string must outlive this object.
CActionPose::CActionPose(CAnimationSheet* sheet, CStatus* unit, const char* pose)
    : sheet(sheet), unit(unit), pose(pose) {
    LivePoses().push_back(this);
}

CActionPose::~CActionPose() {
    auto& poses = LivePoses();
    poses.erase(std::remove(poses.begin(), poses.end(), this), poses.end());
}

void CActionPose::Forget(const CAnimationSheet* sheet, const CStatus* unit) {
    // A null argument matches nothing. One match clears both pointers, so Draw skips the drawing
    // but still counts down and removes itself.
    for (CActionPose* p : LivePoses())
        if ((sheet && p->sheet == sheet) || (unit && p->unit == unit)) {
            p->sheet = nullptr;
            p->unit = nullptr;
        }
}

void CActionPose::Init() {
    countdown = 16;
    MainTaskList().freezeFrames = 16;
    if (sheet) sheet->Set(sheet->Find(pose), true);
}

void CActionPose::Draw() {
    if (unit) unit->hidden = 1;
    if (sheet && unit) {
        bool mirrored = unit->direction == 1;
        // Another pose took the sheet: flicker with whatever it shows.
        if (sheet->CurrentName() == pose || countdown % 3 == 0) sheet->Step(unit->screenX, unit->screenY, mirrored);
    }
    // From 16, sixteen calls count down and the seventeenth ends the pose.
    if (countdown == 0) {
        if (sheet) sheet->Set(sheet->Find("standing"), true);
        Canvas().RemoveDraw(this);  // owned: deleted here
        // The object no longer exists here, so no member may be touched.
        return;
    }
    --countdown;
}
