/*
 * Reads the bar's position through pointers at each draw, so the picture follows the bar; it owns
 * the picture and the preview.
 */
#include "heroine/ActionBarDraw.h"

#include "heroine/DrawMagicRange.h"

CActionBarDraw::CActionBarDraw(const int* barX, const int* barY, CStatus* caster)
    : barImage(new CSprite("data/image/ActionBar.png")), barX(barX), barY(barY), range(new CDrawMagicRange(caster)) {
    range->Init();
}

CActionBarDraw::~CActionBarDraw() {
    delete barImage;
    delete range;
}

void CActionBarDraw::Draw() {
    barImage->Draw(*barX, *barY);
    if (showRange) range->Draw();
}
