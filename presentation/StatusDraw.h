// CStatusDraw: the small status panel under a unit (name, hit points with a
// gauge, power, element, conditions). Owned and placed by the unit's CUnitDraw.
#pragma once

#include <string>

#include "kernel/Font.h"
#include "kernel/GameObject.h"
#include "presentation/Gauge.h"

class CStatus;

class CStatusDraw : public CDraw {
public:
    explicit CStatusDraw(CStatus* unit);
    ~CStatusDraw() override;
    CStatusDraw(const CStatusDraw&) = delete;
    CStatusDraw& operator=(const CStatusDraw&) = delete;

    // Draws the panel with its top-left corner at (px, py).
    void DrawAt(int px, int py);

    CGauge gauge;
    CFont* font;
    CStatus* unit;
    std::string panelName;  // the name cut to 8 CP932 bytes, taken once
};
