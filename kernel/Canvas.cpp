#include "kernel/Canvas.h"

#include "platform/Kit.h"

void CCanvas::DrawAll() {
    kit().ClearScreen();
    kit().SetBlend(BlendMode::None, 255);
    kit().SetBright(255, 255, 255);
    draws.Pass([](CDraw& d) { d.Draw(); }, [] { return false; });
    kit().Present();
}

CCanvas& Canvas() {
    static auto* canvas = new CCanvas();
    return *canvas;
}
