// CEnding: the ending with its story, the flight, the cast roll and the
// credits, timed by its music.
#pragma once

#include "kernel/GameObject.h"

class CEndingDraw;

class CEnding : public CGameObject {
public:
    static constexpr int kEndTime = 14750;

    explicit CEnding(bool skippable);
    ~CEnding() override;
    void Init() override;
    void Update() override;
    int endingTime = 0;
    int musicHandle = -1;
    int stage = 0;
    bool skippable;

    CEndingDraw* endingDraw;
    bool secondTrackStarted = false;
    int savedFpsSetting = 0;
    int savedTimerSetting = 0;

private:
    bool initialised = false;
};
