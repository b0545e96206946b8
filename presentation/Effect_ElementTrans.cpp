/*
 * Moves a cluster of orbs along a straight line and leaves the drawing to DrawMagicOrbs, shared
 * with CEffect_GetMagic. The constructor fixes the path, Init loads the image and requests the
 * sound, and Draw advances tick until frames is reached.
 */
#include "presentation/Effect_ElementTrans.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "kernel/Texture.h"
#include "presentation/Effect_GetMagic.h"

CEffect_ElementTrans::CEffect_ElementTrans(int element, int fromX, int fromY, int toX, int toY)
    : element(element), fromX(fromX + 32), fromY(fromY + 24), toX(toX + 24), toY(toY + 24) {
    // The parameters hide the members of the same name; this-> picks the shifted points.
    dx = this->toX - this->fromX;
    dy = this->toY - this->fromY;
    // 0.0625 is 1/16, so it must change together with kFrames. A dx of 160 gives 10 pixels a tick,
    // and the last drawn tick, 15, stands at 150.
    stepX = static_cast<float>(dx) * 0.0625f;
    stepY = static_cast<float>(dy) * 0.0625f;
}

CEffect_ElementTrans::~CEffect_ElementTrans() { delete sprite; }

void CEffect_ElementTrans::Init() {
    delete sprite;
    sprite = new CSprite("data/effect/magic.png");
    tick = 0;
    SoundEffect().Request("GetMagic");
}

int CEffect_ElementTrans::X(int t) const {
    return static_cast<int>(static_cast<float>(fromX) + static_cast<float>(t) * stepX);
}

int CEffect_ElementTrans::Y(int t) const {
    return static_cast<int>(static_cast<float>(fromY) + static_cast<float>(t) * stepY);
}

void CEffect_ElementTrans::Draw() {
    DrawMagicOrbs(sprite, element, X(tick), Y(tick), tick, frames);
    if (++tick >= frames) Canvas().RemoveDraw(this);
}
