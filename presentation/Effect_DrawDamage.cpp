/*
 * Shows a number that moves under its own small physics in screen space, corrected by how far the
 * camera has moved since Init. Init must run before Draw, which relies on its font, life and
 * speeds.
 */
#include "presentation/Effect_DrawDamage.h"

#include "kernel/Canvas.h"
#include "presentation/Palette.h"
#include "presentation/Scroll.h"

CEffect_DrawDamage::CEffect_DrawDamage(int amount, int affinity, int x, int y)
    : amount(amount), affinity(affinity), x(x), y(y), text(IntToText(amount)) {}

CEffect_DrawDamage::~CEffect_DrawDamage() { delete font; }

void CEffect_DrawDamage::Init() {
    camera = FindCamera();
    CameraOffset(camera, cameraX, cameraY);
    life = 90;
    vy = 1.5f;
    gravity = 0.05f;
    vx = static_cast<float>(kit().Random().Rand(100) - 50) / 100.0f;
    // The drift is under a pixel a frame, so fx keeps the fraction that the integer x would lose.
    fx = static_cast<float>(x);
    delete font;
    font = new CFont(affinity == 1 ? 12 : affinity == 3 ? 24 : 18, 1);
}

void CEffect_DrawDamage::Draw() {
    ++tick;
    if (tick < life - 30)
        kit().Screen().SetBlend(BlendMode::None, 255);
    else
        kit().Screen().SetBlend(BlendMode::Alpha, (life - tick) * 8 + 15);
    KitColor colour = affinity == 1 ? WeakBlue() : affinity == 3 ? LowColour() : White();
    // Looked up again every frame: a tear-down may take the camera away while the number still shows.
    camera = FindCamera();
    int ox = cameraX, oy = cameraY;
    if (camera) CameraOffset(camera, ox, oy);
    font->DrawText(text, x - (ox - cameraX), y - (oy - cameraY), colour);
    fx += vx;
    x = static_cast<int>(fx);
    // Truncation makes a positive y rise a whole pixel even at small vy, and hold still while vy
    // is between 0 and -1; after that the number drops.
    y = static_cast<int>(static_cast<float>(y) - vy);
    vy -= gravity;
    kit().Screen().SetBlend(BlendMode::None, 255);
    if (tick == life) Canvas().RemoveDraw(this);
}
