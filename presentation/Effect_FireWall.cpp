/*
 * Stacks one fire tile down the screen for a fixed number of draws, then leaves the canvas.
 */
#include "presentation/Effect_FireWall.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "kernel/Texture.h"

CEffect_FireWall::~CEffect_FireWall() { delete sprite; }

void CEffect_FireWall::Init() {
    delete sprite;
    sprite = new CSprite("data/effect/Fire.png");
    framesLeft = kFrames;
    SoundEffect().Request("FireWall");
}

void CEffect_FireWall::Draw() {
    // Nine tiles 96 pixels apart, covering y 96 to 959.
    for (int row = 96; row <= 864; row += 96) sprite->DrawRect(x - 16, row, 192, 384, 96, 96);
    if (--framesLeft <= 0) Canvas().RemoveDraw(this);
}
