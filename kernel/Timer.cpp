/*
 * Measures play time from the clock plus a starting offset and shows it as text. CTimer holds the
 * number and CDrawTimer keeps a reference to it, so each Update reaches the display without a
 * further call.
 */
#include "kernel/Timer.h"

#include "kernel/Canvas.h"
#include "kernel/KernelHooks.h"
#include "platform/Kit.h"

CTimer::CTimer(int drawPriority, int baseTime) : baseTime(baseTime), drawPriority(drawPriority) {}

CTimer::~CTimer() {
    // The draw refers to this object's elapsed, so it must leave the canvas before the timer goes.
    if (timerDraw) Canvas().RemoveDraw(timerDraw);
}

void CTimer::Init() {
    running = true;
    startTime = kit().Clock().Now();
    elapsed = baseTime;
    timerDraw = new CDrawTimer(elapsed);
    Canvas().AddDraw(timerDraw, drawPriority, "Timer", true);
}

void CTimer::Update() {
    if (!running) return;
    elapsed = kit().Clock().Now() + baseTime - startTime;
    // Called on every running update from ten minutes on, not just the first.
    if (elapsed >= kTenMinutes && Hooks().tenMinutesPlayed) Hooks().tenMinutesPlayed();
}

CDrawTimer::~CDrawTimer() { delete timerFont; }

void CDrawTimer::Init() {
    delete timerFont;
    timerFont = new CFont(14, 1);
}

std::string CDrawTimer::Text(int e) {
    // For 83450 ms this gives 1 minute, 83 - 60 = 23 seconds and 8345 - 8300 = 45 hundredths.
    int minutes = e / 60000;
    int seconds = e / 1000 - minutes * 60;
    int hundredths = e / 10 - (e / 1000) * 100;
    if (minutes >= 1000) {
        minutes = 999;
        seconds = 59;
        hundredths = 99;
    }
    return "TIME : " + IntToText2(minutes) + "'" + IntToText2(seconds) + "''" + IntToText2(hundredths);
}

void CDrawTimer::Draw() {
    if (HookValue(Hooks().timerDisplay, 1) == 1 || !timerFont) return;
    // Clear of the window's left and bottom edges, the black rim included.
    timerFont->DrawText(Text(elapsed), kMargin, 540 - kMargin - timerFont->fontSize, Rgb(255, 255, 255));
}
