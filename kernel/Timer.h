// CTimer: the play timer of a tower run (wall-clock milliseconds), shown at
// the bottom left by CDrawTimer when the player wants it.
#pragma once

#include <string>

#include "kernel/Font.h"
#include "kernel/GameObject.h"

class CDrawTimer;

class CTimer : public CGameObject {
public:
    static constexpr int kTenMinutes = 600000;

    explicit CTimer(int drawPriority = 10001, int baseTime = 0);
    ~CTimer() override;
    void Init() override;
    void Update() override;

    int startTime = 0;
    int baseTime = 0;
    int elapsed = 0;
    bool running = false;
    int drawPriority;
    CDrawTimer* timerDraw = nullptr;
};

class CDrawTimer : public CDraw {
public:
    static constexpr int kMargin = 4;  // pixels from the window's left and bottom edges
    explicit CDrawTimer(const int& elapsed) : elapsed(elapsed) {}
    ~CDrawTimer() override;
    void Init() override;
    void Draw() override;
    // "TIME : mm'ss''hh", capped at 999'59''99.
    static std::string Text(int elapsedMs);

    const int& elapsed;
    CFont* timerFont = nullptr;
};
