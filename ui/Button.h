// CButton: turns the mouse into a per-frame state with one-frame clicked
// states; its CButtonDraw paints it as a text box or from a three-frame
// image. The owner calls Update and reads state right after.
#pragma once

#include <string>

#include "kernel/Font.h"
#include "kernel/GameObject.h"
#include "kernel/Texture.h"

class CButtonDraw;

class CButton : public CGameObject {
public:
    enum State { kIdle = 0, kHover = 1, kLeftHeld = 2, kRightHeld = 3, kLeftClicked = 4, kRightClicked = 5 };

    // A text button.
    CButton(int x, int y, int w, int h, int drawPriority, bool rightEnabled);
    // An image button: three w x h frames stacked (idle, hover, pressed).
    CButton(int x, int y, int w, int h, int drawPriority, CSprite* sprite);
    ~CButton() override;
    CButton(const CButton&) = delete;
    CButton& operator=(const CButton&) = delete;

    void Update() override;
    void SetLabel(const std::string& text);

    int x, y, w, h;
    int state = kIdle;
    bool rightEnabled;
    bool seen = false;  // updated before: a press may arrive with the pointer
    bool back = false;  // the screen's way back: Back (Esc, the pad's B) presses it
    CButtonDraw* draw;
};

class CButtonDraw : public CDraw {
public:
    CButtonDraw(const CButton& button, CSprite* sprite);
    ~CButtonDraw() override { delete sprite; }
    void Draw() override;

    const CButton& button;
    CSprite* sprite;
    CFont* labelFont;
    std::string label;
    KitColor labelColor = Rgb(255, 255, 255);
    bool visible = true;
};
