// CFocus: playing without the pointer. Every button and slider that runs
// in a frame offers itself as a target; while keys or a pad are in charge,
// the arrows move a focus among them and the game's pointer rests on the
// focused one: Confirm presses it, Alt presses it with the right button,
// Back (or Pause, on a screen without a pause bar) presses the screen's way
// back, and Left and Right move a focused slider. A screen may take the
// keys for a play of its own (the tower) and steer the pointer itself. The
// focus cursor is drawn around the focused target.
#pragma once

#include <functional>
#include <vector>

#include "kernel/GameObject.h"
#include "platform/Input.h"

class CButton;

struct FocusTarget {
    int x = 0, y = 0, w = 0, h = 0;
    const void* owner = nullptr;      // the widget: the focus follows it from frame to frame
    const CButton* button = nullptr;  // a button (hidden since its offer, it is no target)
    bool back = false;                // the screen's way back
    int knob = -1;                    // a slider's knob centre (x), -1 for a button
};

class CFocus : public CDraw {
public:
    // A target for the next frames' navigation (offered every frame it runs).
    void Offer(const FocusTarget& target);
    // A widget going away takes its offers back.
    void Withdraw(const void* owner);
    // At the start of each frame: takes the targets the last frame offered
    // and, while keys or a pad are in charge, moves the focus and writes
    // the pointer the game sees this frame.
    void Steer(MouseState& pointer);
    void Draw() override;
    void Reset();

    // The screen's own play: writes the pointer and returns true, or false
    // to leave the keys to the navigation this frame.
    std::function<bool(MouseState& pointer)> play;

    // The focused target of the last frame, or null.
    const FocusTarget* Focused() const;
    // Moves the focus onto a target of the last frame (by its owner).
    void FocusOn(const void* owner);
    // A screen over the play (a question, the options) takes the keys from
    // it: called each frame the screen runs.
    void HoldKeys() { keysHeld = true; }
    // Drops the focus: the next frame focuses the target nearest (x, y).
    void FocusNear(int x, int y);
    // The screen's play: draws the cursor around this for the frame.
    void Mark(int x, int y, int w, int h) { marked = {x, y, w, h}, hasMark = true; }
    // The targets the last frame offered.
    const std::vector<FocusTarget>& Targets() const { return targets; }

private:
    void Move(int dx, int dy);
    void Cycle(int step);

    std::vector<FocusTarget> offered, targets;
    const void* focused = nullptr;
    int focusX = 480, focusY = 270;  // where the focus was, to find the nearest when it goes
    int backFrames = 0;              // the way back is being pressed
    int slideX = -1;                 // a slider is being moved: where the pointer holds it
    bool steered = false;            // the last frame's pointer came from here
    FocusTarget marked;
    bool hasMark = false;
    bool keysHeld = false;  // a screen over the play ran in the last frame
};

CFocus& Focus();
