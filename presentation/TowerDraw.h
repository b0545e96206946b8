// CTowerDraw: the tower's backdrop (a drifting sky, a half-speed background),
// every floor tile, the entrance door and the top door.
#pragma once

#include "kernel/GameObject.h"
#include "kernel/Texture.h"

class CScroll;

class CTowerDraw : public CDraw {
public:
    // towerKind 0 main, 1 beginner; entranceFloor carries the entrance door.
    CTowerDraw(int towerKind, int entranceFloor);
    ~CTowerDraw() override;
    CTowerDraw(const CTowerDraw&) = delete;
    CTowerDraw& operator=(const CTowerDraw&) = delete;

    void Init() override;
    void Draw() override;
    void Finalize() override;

    int floorCount = 0;
    CSprite* floorImage = nullptr;
    CSprite* backgroundImage = nullptr;
    CSprite* skyImage = nullptr;
    CSprite* doorImage = nullptr;
    CScroll* camera = nullptr;
    int skyCounter = 0;
    int entranceFloor = 0;
    bool hasTower = false;

private:
    void DrawSky();
    void DrawBackground(int ox, int oy);
    void DeleteImages();
};
