// CSlider: edits an int setting by dragging a knob; the setting holds the
// knob's offset in pixels (0..width). CSliderDraw paints it.
#pragma once

#include <string>

#include "kernel/GameObject.h"

class CSliderDraw;

class CSlider : public CGameObject {
public:
    CSlider(int* bound, int x, int y, int width, int height, const std::string& label);
    ~CSlider() override;
    CSlider(const CSlider&) = delete;
    CSlider& operator=(const CSlider&) = delete;

    void Update() override;

    int minValue = 0, maxValue = 255;
    int x, y, width, height;
    int knobX, knobY, knobW = 8, knobH;
    std::string label;
    int* bound;
    float value;
    float scale;
    bool dragging = false;
    CSliderDraw* draw;
};

class CSliderDraw : public CDraw {
public:
    explicit CSliderDraw(const CSlider& slider) : slider(slider) {}
    void Draw() override;
    const CSlider& slider;
};
