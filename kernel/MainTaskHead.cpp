#include "kernel/MainTaskHead.h"

#include "kernel/Canvas.h"
#include "kernel/FpsFont.h"
#include "kernel/KernelHooks.h"
#include "kernel/TaskList.h"
#include "platform/Kit.h"

void CMainTaskHead::Init() {
    windowStart = frameCount = counted = 0;
    countStart = kit().Clock().Now();
    measuredFps = 0.0f;
    Canvas().AddDraw(new CFpsFont(), 99999, "fps", true);
    Canvas().beforePresent = [this] { Pace(); };
}

void CMainTaskHead::Finalize() { Canvas().beforePresent = nullptr; }

// Before the frame is drawn, so that a changed setting shows at once.
void CMainTaskHead::Update() {
    ++paced;
    if (auto* fps = dynamic_cast<CFpsFont*>(Canvas().FindDraw("fps"))) {
        fps->fpsHidden = HookValue(Hooks().fpsDisplay, 1);
        fps->fpsValue = measuredFps;
    }
}

void CMainTaskHead::Pace() {
    if (!MainTaskList().showFrame) return;  // a hidden frame runs at once
    const int now = kit().Clock().Now();
    ++counted;
    if (now - countStart >= 1000) {
        measuredFps = static_cast<float>(counted) * 1000.0f / static_cast<float>(now - countStart);
        countStart = now;
        counted = 0;
    }
    // The schedule runs in microseconds: whole milliseconds would show
    // frames of 16 and 17 ms, each late by up to one more.
    if (frameCount == 0) windowStart = kit().Clock().NowMicros();
    if (frameCount == 60) {
        // The next window starts where this one's last slot was: anchoring
        // it at now would add this frame's work to the next interval.
        windowStart += 1000000;
        frameCount = 0;
    }
    ++frameCount;
    const int64_t wait = frameCount * int64_t{1000000} / 60 + windowStart - kit().Clock().NowMicros();
    if (wait > 0) {
        kit().Clock().SleepMicros(wait);
    } else if (wait < -kMaxLateFrames * int64_t{1000000} / 60) {
        // Far behind (a pause, an unfocused window, a slow disk): start a new
        // schedule from now instead of running frames back to back.
        frameCount = 0;
    }
}
