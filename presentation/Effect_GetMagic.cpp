/*
 * Moves a cluster of orbs along a bent path and supplies DrawMagicOrbs, which CEffect_ElementTrans
 * uses too. X and Y derive the position from tick alone, so no rounding error builds up between
 * frames. Init loads the image and must come before Draw for the orbs to show.
 */
#include "presentation/Effect_GetMagic.h"

#include <cmath>

#include "kernel/Canvas.h"
#include "kernel/Texture.h"
#include "platform/Kit.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

CEffect_GetMagic::CEffect_GetMagic(int element, int fromX, int fromY, int toX, int toY)
    : element(element), fromX(fromX + 32), fromY(fromY + 24), toX(toX + 24), toY(toY + 24) {
    dx = this->toX - this->fromX;
    dy = this->toY - this->fromY;
    // 20 is what remains of the 30 frames after the first third, in which X stands still. With a
    // dx of 200 the step is 10, and tick 29 lies 19 * 10 = 190 pixels along.
    stepX = static_cast<float>(dx) / 20.0f;
    stepY = static_cast<float>(dy) / static_cast<float>(kFrames);
}

CEffect_GetMagic::~CEffect_GetMagic() { delete sprite; }

void CEffect_GetMagic::Init() {
    delete sprite;
    sprite = new CSprite("data/effect/magic.png");
    tick = 0;
}

int CEffect_GetMagic::X(int t) const {
    int still = frames / 3;
    if (t <= still) return fromX;
    return static_cast<int>(static_cast<float>(fromX) + static_cast<float>(t - still) * stepX);
}

int CEffect_GetMagic::Y(int t) const {
    return static_cast<int>(static_cast<float>(fromY) + static_cast<float>(t) * stepY);
}

void DrawMagicOrbs(const CSprite* sprite, int element, int x, int y, int t, int frames) {
    kit().Screen().SetBlend(BlendMode::Add, 128);
    switch (element) {
    case 1: kit().Screen().SetBright(232, 64, 64); break;
    case 2: kit().Screen().SetBright(64, 232, 64); break;
    case 3: kit().Screen().SetBright(64, 64, 232); break;
    default: kit().Screen().SetBright(232, 232, 232); break;  // no element (also the normal and rare tables)
    }
    // s goes from 0 up to 1 at half the flight and back, so the orbs start together, open to 60
    // pixels either side and close again: at t 15 of 30 they sit at -60, -20, 20 and 60.
    double s = std::sin(static_cast<double>(t % frames) * kPi / frames);
    // One full turn takes 15 ticks, 24 degrees a tick, whatever the flight's length.
    double a = static_cast<double>(t % 15) * 2.0 * kPi / 15.0;
    const double spread[4] = {-60.0, -20.0, 20.0, 60.0};
    int handle = sprite && sprite->texture ? sprite->texture->handle : -1;
    // Two passes over the same four spots, a quarter turn apart, make the eight images.
    for (double angle : {a + kPi / 2.0, a})
        for (double d : spread) kit().Images().DrawRotated(handle, x, y + static_cast<int>(d * s), 1.0, angle, false);
    kit().Screen().SetBright(255, 255, 255);
    kit().Screen().SetBlend(BlendMode::None, 255);
}

void CEffect_GetMagic::Draw() {
    DrawMagicOrbs(sprite, element, X(tick), Y(tick), tick, frames);
    if (++tick >= frames) Canvas().RemoveDraw(this);
}
