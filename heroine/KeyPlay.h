// CKeyPlay: ruz played with keys or a pad. Each action becomes the pointer
// the mouse would have given (a held button on the tower to walk, a right
// press to turn, a click on the bar to attack, cast or forget), so every
// action runs the same code and costs the same turns as with the mouse.
// Left and Right walk that way (turning first when she faces the other),
// Up walks on, Down turns; Confirm attacks, or casts the magic looked at;
// 1-0 cast, Shift with them forgets; Next and Previous look at each magic
// and enemy in turn (their windows open as under the pointer), Back stops
// looking; Pause hands the keys to the pause bar, and takes them back.
// An action asked while the enemies act is kept (the latest) until her turn.
#pragma once

#include <deque>
#include <vector>

#include "platform/Input.h"

class CPlayerAction;

class CKeyPlay {
public:
    explicit CKeyPlay(CPlayerAction& action) : action(action) {}
    // The tower's play for the focus (CFocus::play).
    bool Steer(MouseState& pointer);

    // Where a held button walks and a right press turns: off the bar, the
    // message window and the pause bar.
    static constexpr int kRestX = 120, kRestY = 300;

    bool pauseOpen = false;

private:
    // A magic slot (slot >= 0) or an enemy on screen.
    struct Target {
        int slot = -1;
        const void* unit = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Kept {
        enum What { None, Attack, Cast, Forget, Turn } what = None;
        int slot = 0;
    };
    std::vector<Target> LookTargets() const;
    // A click (or a right one) on (x, y) over the next two frames.
    void Click(int x, int y, bool right);

    CPlayerAction& action;
    Target look;
    bool looking = false;
    std::deque<MouseState> pending;  // a click in progress, one state a frame
    Kept kept;
    bool turnedLast = false;  // the last frame pressed the right button to turn
};
