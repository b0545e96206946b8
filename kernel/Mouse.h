// CMouse: the mouse as the game sees it, sampled once per frame by the
// "mouse" task before any screen runs, with the keys and pad buttons
// (CControls). A click is leftFrames == 1.
#pragma once

#include <deque>
#include <functional>

#include "kernel/GameObject.h"
#include "platform/Kit.h"

class CMouse : public CGameObject {
public:
    void Init() override;
    void Update() override;
    // Edges inclusive: the hit box is one pixel wider and taller than w x h.
    bool Contains(int x, int y, int w, int h) const;
    // The hand as it is now, without sampling it for the game.
    MouseState Peek() const;
    // States the next samples take instead of the hand's, one per frame.
    void Inject(const MouseState& state) { injected.push_back(state); }
    bool Injecting() const { return !injected.empty(); }

    int leftFrames = 0;
    int rightFrames = 0;
    int mouseX = 0;
    int mouseY = 0;
    // When set, read instead of the kit: an automatic player's hand.
    std::function<MouseState()> source;
    // When set, sees each frame's sample after the keys and pad were taken,
    // and may write the pointer the game sees instead (play without a mouse).
    std::function<void(MouseState&)> steer;

private:
    std::deque<MouseState> injected;
};

CMouse& Mouse();
