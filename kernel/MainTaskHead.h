// CMainTaskHead: the first task of every frame, counting them; holds 60
// shown frames per second against a one-second window re-anchored every 60
// frames, waiting for each frame's slot after its work and just before it
// is presented (so the shown frames come evenly, however long each one's
// work took), and feeds the frame-rate display with the shown frames
// counted over each second of real time. A loop that falls more than a few
// frames behind restarts the schedule rather than catching up.
#pragma once

#include <cstdint>

#include "kernel/GameObject.h"

class CMainTaskHead : public CGameObject {
public:
    // Frames the loop may run late, back to back, before the schedule restarts.
    static constexpr int kMaxLateFrames = 3;

    void Init() override;
    void Update() override;
    void Finalize() override;
    // Waits for the frame's slot (the canvas calls it before presenting).
    void Pace();

    int64_t windowStart = 0;  // microseconds of the clock's own
    int frameCount = 0;
    float measuredFps = 0.0f;
    int countStart = 0;  // when the frame-rate count began
    int counted = 0;     // shown frames since
    long paced = 0;      // frames this pacer has counted
};
