// CClickKeeper: a press made while the battle is busy (her own action
// playing out, or the enemies' phases) is kept, one at most, and carried
// out as a click when her turn comes; a press still held then goes on as a
// hold. It draws the sign shown while the enemies act and a ring where the
// kept click will land. The frame loop calls Watch before every frame,
// hidden and frozen ones too.
#pragma once

#include <memory>

#include "kernel/GameObject.h"
#include "platform/Input.h"

class CWindow;

class CClickKeeper : public CDraw {
public:
    // Shown frames of the enemies' phases before the sign shows: a short
    // enemy turn, or one played fast, passes without a flicker.
    static constexpr int kSignDelay = 6;

    CClickKeeper();
    ~CClickKeeper() override;
    // busy: BattleBusy() before the coming frame; shown: whether it is drawn.
    void Watch(bool busy, bool shown);
    // On the canvas only while a battle is on: the sign is made and dropped with it.
    void Init() override;
    void Draw() override;
    void Finalize() override;
    // Forgets the kept press and the sign (a new session).
    void Reset();

    bool kept = false;
    MouseState keptPress;  // where, and which button
    int enemyFrames = 0;   // shown frames the enemies' phases have run so far

private:
    // Whether a press there belongs to the battle: not on the pause bar,
    // and no question or options window open.
    static bool Keepable(const MouseState& press);

    MouseState last;  // the hand at the previous watch
    std::unique_ptr<CWindow> sign;
};

CClickKeeper& ClickKeeper();
