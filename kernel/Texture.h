// C2DTexture: an image handle with its size; CSprite: a texture that draws
// rectangles cut out of it.
#pragma once

#include <string>

#include "kernel/GameObject.h"

class C2DTexture : public CGameObject {
public:
    explicit C2DTexture(const std::string& path);
    // Wraps an image handle already loaded (the texture takes it over).
    static C2DTexture* FromHandle(int handle);
    ~C2DTexture() override;

    int handle = -1;
    int width = 0;
    int height = 0;

private:
    C2DTexture() = default;
};

class CSprite : public CGameObject {
public:
    explicit CSprite(C2DTexture* texture) : texture(texture) {}
    explicit CSprite(const std::string& path) : texture(new C2DTexture(path)) {}
    ~CSprite() override { delete texture; }
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Draws the w x h rectangle at (srcX, srcY) of the texture at (x, y).
    void DrawRect(int x, int y, int srcX, int srcY, int w, int h) const;
    void Draw(int x, int y) const;

    C2DTexture* texture;
};
