/*
 * Turns key and pad actions into the pointer state for one frame. Steer first settles who has the
 * keys, then updates what is looked at and which action is kept. A click in progress goes out
 * before anything new; after it come the kept action, if it is her turn, and then a held arrow.
 * Steer returns false when the keys belong to other screens, true when it has filled in the
 * pointer.
 */
#include "heroine/KeyPlay.h"

#include <algorithm>

#include "battle/Status.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "heroine/ActionBar.h"
#include "heroine/PlayerAction.h"
#include "kernel/Controls.h"
#include "magic/MagicPool.h"
#include "presentation/AnimationSheet.h"
#include "ui/Button.h"
#include "ui/Focus.h"

namespace {
// The pause bar's first button, where the keys go when it opens.
constexpr int kPauseBarX = 640, kPauseBarY = 526;

// Counts on the ten Slot actions, and the ten Forget actions, having consecutive values.
Action Nth(Action first, int i) { return static_cast<Action>(static_cast<int>(first) + i); }
}  // namespace

std::vector<CKeyPlay::Target> CKeyPlay::LookTargets() const {
    std::vector<Target> out;
    const CActionBar& bar = *action.actionBar;
    // The pool and the buttons can differ in number, so only slots that have both are offered.
    const int magics = std::min<int>(action.magicPool->Count(), static_cast<int>(bar.magicButtons.size()));
    for (int i = 0; i < magics; ++i) {
        const CButton& b = *bar.magicButtons[static_cast<size_t>(i)];
        out.push_back({i, nullptr, b.x, b.y, b.w, b.h});
    }
    std::vector<Target> enemies;
    for (CUnitBase* u : Units()) {
        const CStatus* s = u->status;
        if (!s || s->actPhase == 0 || !u->sheet) continue;
        const int w = u->sheet->cellWidth, h = u->sheet->cellHeight;
        if (s->screenX + w < 0 || s->screenX > 960) continue;  // off screen
        enemies.push_back({-1, u, s->screenX, s->screenY, w, h});
    }
    // Magics come first, then enemies from left to right. The stable sort keeps the order of
    // enemies at equal x, so stepping through them doesn't jump about.
    std::stable_sort(enemies.begin(), enemies.end(), [](const Target& a, const Target& b) { return a.x < b.x; });
    out.insert(out.end(), enemies.begin(), enemies.end());
    return out;
}

void CKeyPlay::Click(int x, int y, bool right) {
    // Pressed on one frame and released on the next, so two clicks in a row stay separate presses.
    pending.push_back({x, y, !right, right});
    pending.push_back({x, y, false, false});
}

bool CKeyPlay::Steer(MouseState& pointer) {
    const CControls& c = Controls();
    if (TurnChecker().battleOver != 0) return false;  // the climb ended: its screens take the keys
    if (pauseOpen) {
        // While the pause bar is open it gets every other key. The closing key carries on below,
        // so Back also stops looking.
        if (!c.Pressed(Action::Pause) && !c.Pressed(Action::Back)) return false;
        pauseOpen = false;
    } else if (c.Pressed(Action::Pause)) {
        pauseOpen = true;
        // A half-finished click is dropped, or its rest would be played once the bar closes.
        pending.clear();
        Focus().FocusNear(kPauseBarX, kPauseBarY);
        return false;
    }
    pointer = {kRestX, kRestY, false, false};

    // What she looks at: it goes when it leaves the screen or the pool.
    const std::vector<Target> targets = LookTargets();
    auto at = std::find_if(targets.begin(), targets.end(),
                           [&](const Target& t) { return looking && t.slot == look.slot && t.unit == look.unit; });
    if (at == targets.end()) looking = false;
    const int step = c.Pressed(Action::Next) ? 1 : c.Pressed(Action::Previous) ? -1 : 0;
    if (step != 0 && !targets.empty()) {
        const int n = static_cast<int>(targets.size());
        const int from = looking ? static_cast<int>(at - targets.begin()) : (step > 0 ? -1 : n);
        // With 5 targets and none looked at, Next goes from -1 to 0 and Previous from 5 to 4.
        // Previous on target 0 gives -1, which the added n wraps to 4.
        look = targets[static_cast<size_t>(((from + step) % n + n) % n)];
        looking = true;
    }
    if (c.Pressed(Action::Back)) looking = false;

    // Actions wait for her turn; the latest asked is the one kept.
    const int lookedSlot = looking ? look.slot : -1;
    if (c.Pressed(Action::Confirm)) kept = lookedSlot >= 0 ? Kept{Kept::Cast, lookedSlot} : Kept{Kept::Attack, 0};
    if (c.Pressed(Action::Alt) && lookedSlot >= 0) kept = {Kept::Forget, lookedSlot};
    for (int i = 0; i < 10; ++i) {
        if (c.Pressed(Nth(Action::Slot1, i))) kept = {Kept::Cast, i};
        if (c.Pressed(Nth(Action::Forget1, i))) kept = {Kept::Forget, i};
    }
    // Checked last, so Down wins over other actions pressed in the same frame.
    if (c.Pressed(Action::Down)) kept = {Kept::Turn, 0};

    if (looking) {
        Focus().Mark(look.x, look.y, look.w, look.h);
        pointer.x = look.x + look.w / 2;  // resting on it opens its window
        pointer.y = look.y + look.h / 2;
    }
    if (!pending.empty()) {
        pointer = pending.front();
        pending.pop_front();
        turnedLast = pointer.right;
        return true;
    }
    const CUnitBase* player = FindByKind("Player");
    // The unit found must also be the one this action task controls, as its status shows.
    const bool herTurn = player && player->status == action.status && PlayerTurn(*player);
    if (herTurn && kept.what != Kept::None) {
        const CActionBar& bar = *action.actionBar;
        const size_t slot = static_cast<size_t>(kept.slot);
        switch (kept.what) {
        case Kept::Attack:
            Click(bar.attackButton->x + bar.attackButton->w / 2, bar.attackButton->y + bar.attackButton->h / 2, false);
            break;
        case Kept::Cast:
        case Kept::Forget:
            // A slot without a button queues nothing; the kept action is still cleared below, so
            // it isn't tried again each turn.
            if (slot < bar.magicButtons.size()) {
                const CButton& b = *bar.magicButtons[slot];
                Click(b.x + b.w / 2, b.y + b.h / 2, kept.what == Kept::Forget);
            }
            break;
        case Kept::Turn: pending.push_back({kRestX, kRestY, false, true}); break;
        case Kept::None: break;
        }
        kept = {};
        // The first state goes out in this same frame; the release stays queued for the next call.
        if (!pending.empty()) {
            pointer = pending.front();
            pending.pop_front();
        }
        turnedLast = pointer.right;
        return true;
    }
    // A held arrow walks that way, turning first when she faces the other.
    int way = -1;
    // Right and Left are checked after Up and override it; 0 and 1 are the values of direction.
    if (c.Frames(Action::Up) > 0) way = action.status->direction;
    if (c.Frames(Action::Right) > 0) way = 0;
    if (c.Frames(Action::Left) > 0) way = 1;
    if (way >= 0) {
        pointer = {kRestX, kRestY, false, false};
        // Holding Left while she faces 0 gives one right press. The next frame sends none, as
        // turnedLast is set, and once her direction is 1 the left button is held to walk.
        if (way == action.status->direction)
            pointer.left = true;
        else
            pointer.right = herTurn && !turnedLast;  // only in her turn, or it would be lost
    }
    turnedLast = pointer.right;
    return true;
}
