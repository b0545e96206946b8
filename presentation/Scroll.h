// CScroll: the camera. Locked to the player's drawing position, which it
// keeps at screen (480, 360); every tower draw object subtracts its offset.
#pragma once

#include "kernel/GameObject.h"

class CScroll : public CDraw {
public:
    void Draw() override;

    int offsetX = 0;
    int offsetY = 0;
};

// The offset of the camera, or (0, 0) without one.
inline void CameraOffset(const CScroll* camera, int& ox, int& oy) {
    ox = camera ? camera->offsetX : 0;
    oy = camera ? camera->offsetY : 0;
}

// The canvas's "scroll", or null.
CScroll* FindCamera();
