// CMouse: the mouse as the game sees it, sampled once per frame by the
// "mouse" task before any screen runs. A click is leftFrames == 1.
#pragma once

#include "kernel/GameObject.h"

class CMouse : public CGameObject {
public:
    void Init() override;
    void Update() override;
    // Edges inclusive: the hit box is one pixel wider and taller than w x h.
    bool Contains(int x, int y, int w, int h) const;

    int leftFrames = 0;
    int rightFrames = 0;
    int mouseX = 0;
    int mouseY = 0;
};

CMouse& Mouse();
