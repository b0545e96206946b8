// CEnding: the ending with its story, the flight, the cast roll and the
// credits, timed by its music.
#pragma once

#include "kernel/GameObject.h"

class CEnding : public CGameObject {
public:
    explicit CEnding(bool skippable);
    ~CEnding() override;
    void Init() override;
    void Update() override;
    int endingTime = 0;
    int musicHandle = -1;
    int stage = 0;
    bool skippable;
};
