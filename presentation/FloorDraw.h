// CFloorDraw: the floor counter in the top-left corner ("F" behind the number).
#pragma once

#include "kernel/Font.h"
#include "kernel/GameObject.h"

class CStatus;

class CFloorDraw : public CDraw {
public:
    explicit CFloorDraw(CStatus* player);
    ~CFloorDraw() override;
    CFloorDraw(const CFloorDraw&) = delete;
    CFloorDraw& operator=(const CFloorDraw&) = delete;

    void Draw() override;

    CFont* font;
    int x = 8;
    int y = 8;
    CStatus* player;
};
