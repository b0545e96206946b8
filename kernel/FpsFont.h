// CFpsFont: the frame-rate display at the top right, "[60.0]".
#pragma once

#include "kernel/GameObject.h"

class CFpsFont : public CDraw {
public:
    void Draw() override;
    float fpsValue = 0.0f;
    int fpsHidden = 1;
};
