/*
 * Covers the screen with a box whose alpha falls from 255 by 20 a frame to 55, then leaves the
 * canvas.
 */
#include "presentation/Flash.h"

#include "kernel/Canvas.h"

void CFlash::Init() {
    tick = 0;
    done = false;
}

void CFlash::Draw() {
    kit().Screen().SetBlend(BlendMode::Alpha, 255 - 20 * tick);
    kit().Screen().DrawBox(0, 0, 960, 540, colour, true);
    kit().Screen().SetBlend(BlendMode::None, 255);
    if (tick == 10) done = true;
    ++tick;
    if (done) Canvas().RemoveDraw(this);
}
