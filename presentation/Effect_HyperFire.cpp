/*
 * Builds a fire column upwards from the floor position for a fixed number of draws, then leaves
 * the canvas.
 */
#include "presentation/Effect_HyperFire.h"

#include "kernel/Canvas.h"
#include "kernel/SoundEffect.h"
#include "kernel/Texture.h"

CEffect_HyperFire::~CEffect_HyperFire() { delete sprite; }

void CEffect_HyperFire::Init() {
    delete sprite;
    sprite = new CSprite("data/effect/Fire.png");
    framesLeft = kFrames;
    SoundEffect().Request("HyperFire");
}

void CEffect_HyperFire::Draw() {
    // The column above, then its foot on the floor.
    for (int k = 96; k <= 864; k += 96) sprite->DrawRect(x - 16, y - 76 - k, 192, 384, 96, 96);
    // Two different tiles are laid over each other at the same spot; the column's lowest tile ends
    // exactly where they begin, at y - 76.
    sprite->DrawRect(x - 16, y - 76, 96, 384, 96, 96);
    sprite->DrawRect(x - 16, y - 76, 384, 384, 96, 96);
    if (--framesLeft <= 0) Canvas().RemoveDraw(this);
}
