/*
 * Runs a button as a small state machine over the mouse and paints whatever state it is in. Each
 * button registers its own draw with the canvas; the draw keeps a reference back and reads
 * position and state from it when painted. Update must run once a frame: it offers the rectangle
 * to the focus, then moves the state, and a click shows for just one call.
 */
#include "ui/Button.h"

#include "kernel/Canvas.h"
#include "kernel/Mouse.h"
#include "ui/Focus.h"

CButton::CButton(int x, int y, int w, int h, int drawPriority, bool rightEnabled)
    : x(x), y(y), w(w), h(h), rightEnabled(rightEnabled), draw(new CButtonDraw(*this, nullptr)) {
    Canvas().AddDraw(draw, drawPriority, "button", false);
}

CButton::CButton(int x, int y, int w, int h, int drawPriority, CSprite* sprite)
    : x(x), y(y), w(w), h(h), rightEnabled(false), draw(new CButtonDraw(*this, sprite)) {
    Canvas().AddDraw(draw, drawPriority, "button", false);
}

// The focus and the canvas both hold plain pointers to these objects, so both must let go before
// the memory is freed. Deleting the draw also deletes its sprite.
CButton::~CButton() {
    Focus().Withdraw(this);
    Canvas().RemoveDraw(draw);
    delete draw;
}

void CButton::SetLabel(const std::string& text) { draw->label = text; }

void CButton::Update() {
    if (draw->visible) Focus().Offer({x, y, w, h, this, this, back});
    const CMouse& m = Mouse();
    // Ends last frame's click. With the pointer still inside and no button down, the same call
    // goes on to kHover.
    if (state == kLeftClicked || state == kRightClicked) state = kIdle;
    if (state == kHover) {
        if (m.leftFrames > 0) state = kLeftHeld;
        if (rightEnabled && m.rightFrames > 0) state = kRightHeld;
    }
    if (state == kLeftHeld && m.leftFrames == 0) state = kLeftClicked;
    if (state == kRightHeld && m.rightFrames == 0) state = kRightClicked;
    // Comes after the release test, so letting go outside the button cancels the press and gives
    // no click.
    if (!m.Contains(x, y, w, h)) {
        state = kIdle;
    } else if (state == kIdle && m.leftFrames <= 1 && m.rightFrames <= 1) {
        // A press that begins in the frame the pointer arrives (a tap, a
        // quick hand) presses the button; one held from before never does,
        // nor the press that made the button (the click that opened its screen).
        if (m.leftFrames == 0 && m.rightFrames == 0) state = kHover;
        if (seen && m.leftFrames == 1) state = kLeftHeld;
        if (seen && rightEnabled && m.rightFrames == 1) state = kRightHeld;
    }
    seen = true;
}

CButtonDraw::CButtonDraw(const CButton& button, CSprite* sprite)
    : button(button), sprite(sprite), labelFont(DefaultFont()) {}

void CButtonDraw::Draw() {
    if (!visible) return;
    const CButton& b = button;
    if (sprite) {
        // Picks the row of the image: with h = 40, a held button is cut from y = 80.
        int frameIndex = b.state == CButton::kHover                                          ? 1
                         : (b.state == CButton::kLeftHeld || b.state == CButton::kRightHeld) ? 2
                                                                                             : 0;
        sprite->DrawRect(b.x, b.y, 0, b.h * frameIndex, b.w, b.h);
    } else {
        kit().Screen().DrawBox(b.x, b.y, b.x + b.w, b.y + b.h, Rgb(0, 0, 0), true);
        KitColor edge = b.state == CButton::kHover                                          ? Rgb(232, 112, 112)
                        : (b.state == CButton::kLeftHeld || b.state == CButton::kRightHeld) ? Rgb(232, 232, 0)
                                                                                            : Rgb(255, 255, 255);
        kit().Screen().DrawBox(b.x, b.y, b.x + b.w, b.y + b.h, edge, false);
    }
    if (labelFont && !label.empty())
        labelFont->DrawText(label, b.x + (b.w - labelFont->Width(label)) / 2, b.y + (b.h - labelFont->fontSize - 4) / 2,
                            labelColor);
}
