#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "kernel/Canvas.h"
#include "kernel/Font.h"
#include "kernel/Mouse.h"
#include "ui/Focus.h"

CSlider::CSlider(int* bound, int x, int y, int width, int height, const std::string& label)
    : x(x), y(y), width(width), height(height), knobX(x - 4), knobY(y), knobH(height), label(label), bound(bound),
      value(static_cast<float>(*bound)), scale(static_cast<float>(width) / 255.0f), draw(new CSliderDraw(*this)) {
    Canvas().AddDraw(draw, 10001, "スライダー", true);
}

CSlider::~CSlider() {
    Focus().Withdraw(this);
    Canvas().RemoveDraw(draw);
}

void CSlider::Update() {
    const CMouse& m = Mouse();
    bool inside = m.Contains(x, y, width, height);
    if (inside && m.leftFrames == 1)
        dragging = true;
    else if (!inside && m.leftFrames == 0)
        dragging = false;
    int p = *bound;
    if (dragging && m.leftFrames > 0) p = std::clamp(m.mouseX - x, 0, width);
    value = std::clamp(static_cast<float>(p) / scale + static_cast<float>(minValue), static_cast<float>(minValue),
                       static_cast<float>(maxValue));
    *bound = p;
    // value * scale is the offset again; rounded, so that a float product just
    // under a whole pixel (6.99... for 7) does not put the knob one pixel left.
    knobX = x - 4 + static_cast<int>(std::lround(value * scale));
    // The knob as drawn (the setting may hold anything a damaged file gave).
    Focus().Offer({x, y, width, height, this, nullptr, false, knobX + 4});
}

void CSliderDraw::Draw() {
    const CSlider& s = slider;
    if (CFont* font = DefaultFont()) font->DrawText(s.label, s.x, s.y - font->fontSize - 4, Rgb(255, 255, 255));
    int ty = s.y + (s.height - 4) / 2;
    kit().Screen().DrawBox(s.x, ty, s.x + s.width, ty + 4, Rgb(0, 0, 0), true);
    kit().Screen().DrawBox(s.x, ty, s.x + s.width, ty + 4, Rgb(255, 255, 255), false);
    kit().Screen().DrawBox(s.knobX, s.knobY, s.knobX + 8, s.knobY + s.knobH, Rgb(0, 0, 0), true);
    kit().Screen().DrawBox(s.knobX, s.knobY, s.knobX + 8, s.knobY + s.knobH, Rgb(255, 255, 255), false);
}
