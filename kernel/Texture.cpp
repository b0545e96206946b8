/*
 * Loads images through the kit, reads their size once, and draws them whole or in part.
 */
#include "kernel/Texture.h"

#include "platform/Kit.h"

C2DTexture::C2DTexture(const std::string& path) {
    handle = kit().Images().Load(path);
    if (!kit().Images().Size(handle, width, height)) width = height = 0;
}

C2DTexture* C2DTexture::FromHandle(int handle) {
    auto* t = new C2DTexture();
    t->handle = handle;
    // A handle whose size cannot be read still gives a texture, of size 0 x 0.
    if (!kit().Images().Size(handle, t->width, t->height)) t->width = t->height = 0;
    return t;
}

C2DTexture::~C2DTexture() {
    // A negative handle, such as the initial -1, is not passed to the kit.
    if (handle >= 0) kit().Images().Delete(handle);
}

void CSprite::DrawRect(int x, int y, int srcX, int srcY, int w, int h) const {
    if (texture) kit().Images().DrawRect(texture->handle, x, y, srcX, srcY, w, h, false);
}

void CSprite::Draw(int x, int y) const {
    if (texture) kit().Images().Draw(texture->handle, x, y, false);
}
