#include "ui/Focus.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "kernel/Canvas.h"
#include "kernel/Controls.h"
#include "platform/Kit.h"
#include "ui/Button.h"

namespace {
constexpr const char* kDrawName = "フォーカス";
constexpr int kDrawPriority = 98000;  // over every screen, under the notice
constexpr int kSlideStep = 4;         // pixels a held arrow moves a slider each frame

int CentreX(const FocusTarget& t) { return t.x + t.w / 2; }
int CentreY(const FocusTarget& t) { return t.y + t.h / 2; }
}  // namespace

void CFocus::Offer(const FocusTarget& target) { offered.push_back(target); }

void CFocus::Withdraw(const void* owner) {
    for (auto* list : {&offered, &targets})
        list->erase(std::remove_if(list->begin(), list->end(), [&](const FocusTarget& t) { return t.owner == owner; }),
                    list->end());
}

const FocusTarget* CFocus::Focused() const {
    for (const FocusTarget& t : targets)
        if (t.owner == focused) return &t;
    return nullptr;
}

void CFocus::FocusOn(const void* owner) { focused = owner; }

void CFocus::FocusNear(int x, int y) {
    focused = nullptr;
    focusX = x;
    focusY = y;
}

// The nearest target whose centre lies that way; the offset across counts double.
void CFocus::Move(int dx, int dy) {
    const FocusTarget* from = Focused();
    if (!from) return;
    const int fx = CentreX(*from), fy = CentreY(*from);
    const FocusTarget* best = nullptr;
    long bestScore = LONG_MAX;
    for (const FocusTarget& t : targets) {
        if (t.owner == focused) continue;
        const int ax = CentreX(t) - fx, ay = CentreY(t) - fy;
        const int along = dx * ax + dy * ay, across = std::abs(dx != 0 ? ay : ax);
        if (along <= 0) continue;
        const long score = along + 2L * across;
        if (score < bestScore) bestScore = score, best = &t;
    }
    if (best) focused = best->owner;
}

// Reading order: top to bottom, then left to right; round at the ends.
void CFocus::Cycle(int step) {
    if (targets.empty()) return;
    std::vector<const FocusTarget*> order;
    for (const FocusTarget& t : targets) order.push_back(&t);
    std::stable_sort(order.begin(), order.end(), [](const FocusTarget* a, const FocusTarget* b) {
        return CentreY(*a) != CentreY(*b) ? CentreY(*a) < CentreY(*b) : CentreX(*a) < CentreX(*b);
    });
    const int n = static_cast<int>(order.size());
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (order[i]->owner == focused) at = i;
    focused = order[((at + step) % n + n) % n]->owner;
}

void CFocus::Steer(MouseState& pointer) {
    targets.swap(offered);
    offered.clear();
    // A button hidden after its offer (the question it belonged to closed) is gone.
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [](const FocusTarget& t) { return t.button && !t.button->draw->visible; }),
                  targets.end());
    steered = false;
    const bool held = keysHeld;
    keysHeld = false;
    if (!Controls().Steering()) return;
    if (!Canvas().FindDraw(kDrawName)) Canvas().AddDraw(this, kDrawPriority, kDrawName, false);
    pointer.left = pointer.right = false;
    hasMark = false;
    if (play && !held && play(pointer)) {
        steered = hasMark;
        slideX = -1;
        backFrames = 0;
        return;
    }
    const CControls& c = Controls();
    if (!Focused() && !targets.empty()) {
        // The focus went (or never was): the target nearest to where it was.
        const FocusTarget* near = &targets.front();
        long nearest = LONG_MAX;
        for (const FocusTarget& t : targets) {
            const long d = std::labs(CentreX(t) - focusX) + std::labs(CentreY(t) - focusY);
            if (d < nearest) nearest = d, near = &t;
        }
        focused = near->owner;
    }
    if (!Focused()) {
        // Nothing to focus (a prologue, a roll): Confirm clicks where the pointer is.
        pointer.left = c.Frames(Action::Confirm) > 0;
        pointer.right = c.Frames(Action::Alt) > 0;
        return;
    }
    if (backFrames == 0 && (c.Pressed(Action::Back) || c.Pressed(Action::Pause))) {
        for (const FocusTarget& t : targets)
            if (t.back) {
                focused = t.owner;
                backFrames = 1;
            }
    }
    const bool sliding = Focused()->knob >= 0 && (c.Frames(Action::Left) > 0 || c.Frames(Action::Right) > 0);
    if (backFrames == 0 && c.Frames(Action::Confirm) == 0 && !sliding) {
        if (c.Repeated(Action::Up)) Move(0, -1);
        if (c.Repeated(Action::Down)) Move(0, 1);
        if (c.Repeated(Action::Left)) Move(-1, 0);
        if (c.Repeated(Action::Right)) Move(1, 0);
        if (c.Repeated(Action::Next)) Cycle(1);
        if (c.Repeated(Action::Previous)) Cycle(-1);
    }
    const FocusTarget& f = *Focused();
    pointer.x = CentreX(f);
    pointer.y = CentreY(f);
    focusX = pointer.x;
    focusY = pointer.y;
    steered = true;
    if (sliding) {
        // Held at the knob first, then moved along the bar.
        slideX = slideX < 0 ? f.knob : slideX + (c.Frames(Action::Right) > 0 ? kSlideStep : -kSlideStep);
        slideX = std::clamp(slideX, f.x, f.x + f.w);
        pointer.x = slideX;
        pointer.left = true;
        return;
    }
    slideX = -1;
    if (backFrames > 0) {
        // Pressed one frame, let go the next: a click on the way back.
        pointer.left = backFrames == 1;
        backFrames = backFrames == 1 ? 2 : 0;
        return;
    }
    pointer.left = c.Frames(Action::Confirm) > 0;
    pointer.right = c.Frames(Action::Alt) > 0;
}

void CFocus::Draw() {
    if (!steered || !Controls().Steering()) return;
    const FocusTarget* f = hasMark ? &marked : Focused();
    if (!f) return;
    // Two pixels wide, a little outside the target, breathing slowly.
    const int t = kit().Clock().Now() / 16 % 60;
    const int glow = 180 + (t < 30 ? t : 60 - t) * 2;
    const KitColor colour = Rgb(255, glow, 96);
    kit().Screen().SetBlend(BlendMode::None, 255);
    for (int i = 3; i <= 4; ++i)
        kit().Screen().DrawBox(f->x - i, f->y - i, f->x + f->w + i, f->y + f->h + i, colour, false);
}

void CFocus::Reset() {
    offered.clear();
    targets.clear();
    focused = nullptr;
    focusX = 480;
    focusY = 270;
    backFrames = 0;
    slideX = -1;
    steered = false;
    hasMark = false;
    keysHeld = false;
    play = nullptr;
}

CFocus& Focus() {
    static auto* focus = new CFocus();
    return *focus;
}
