// CTopPlayerStatusDraw: the player's status block in the top-left corner,
// with the element chart when the element display is on.
#pragma once

#include "kernel/Font.h"
#include "kernel/GameObject.h"
#include "kernel/Texture.h"
#include "presentation/Gauge.h"

class CStatus;

class CTopPlayerStatusDraw : public CDraw {
public:
    explicit CTopPlayerStatusDraw(CStatus* player);
    ~CTopPlayerStatusDraw() override;
    CTopPlayerStatusDraw(const CTopPlayerStatusDraw&) = delete;
    CTopPlayerStatusDraw& operator=(const CTopPlayerStatusDraw&) = delete;

    void Draw() override;

    CGauge gauge;
    CFont* font;  // the shared "defaultfont", not owned
    CStatus* unit;
    CSprite* elementChart;
};
