/*
 * Takes one reading of the hand per update, lets steer alter it or an injected state replace it,
 * then turns each button into a count of consecutive held frames.
 */
#include "kernel/Mouse.h"

#include "kernel/Controls.h"
#include "platform/Kit.h"

void CMouse::Init() { leftFrames = rightFrames = mouseX = mouseY = 0; }

MouseState CMouse::Peek() const { return source ? source() : kit().Input().Mouse(); }

void CMouse::Update() {
    MouseState s = Peek();
    Controls().Sample(kit().Input().TakePresses(), s);
    kit().Input().ShowPointer(!Controls().Steering());
    if (steer) steer(s);
    // Controls has already sampled the real reading, so an injected state changes only the
    // position and button counts below.
    if (!injected.empty()) {
        s = injected.front();
        injected.pop_front();
    }
    mouseX = s.x;
    mouseY = s.y;
    leftFrames = s.left ? leftFrames + 1 : 0;
    rightFrames = s.right ? rightFrames + 1 : 0;
}

bool CMouse::Contains(int x, int y, int w, int h) const {
    return x <= mouseX && mouseX <= x + w && y <= mouseY && mouseY <= y + h;
}

CMouse& Mouse() {
    static CMouse* mouse = new CMouse();
    return *mouse;
}
