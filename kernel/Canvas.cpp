/*
 * Draws one frame from the priority list and presents it, and hands out the one shared canvas.
 */
#include "kernel/Canvas.h"

#include "platform/Kit.h"

void CCanvas::DrawAll() {
    kit().Screen().Clear();
    // Resets what last frame's draw objects may have left set, so that it does not affect this
    // frame.
    kit().Screen().SetBlend(BlendMode::None, 255);
    kit().Screen().SetBright(255, 255, 255);
    draws.Pass([](CDraw& d) { d.Draw(); }, [] { return false; });
    kit().Screen().Compose();
    if (beforePresent) beforePresent();
    kit().Screen().Present();
}

CCanvas& Canvas() {
    static auto* canvas = new CCanvas();
    return *canvas;
}
