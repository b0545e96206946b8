#include "presentation/Scroll.h"

#include "kernel/Canvas.h"
#include "presentation/UnitDraw.h"

void CScroll::Draw() {
    // Without the player's drawing the camera stays where it was.
    if (auto* player = dynamic_cast<CUnitDraw*>(Canvas().FindDraw("playerdraw"))) {
        offsetX = player->x - 480;
        offsetY = player->y - 360;
    }
}

CScroll* FindCamera() { return dynamic_cast<CScroll*>(Canvas().FindDraw("scroll")); }
