/*
 * Paints the tower from back to front: sky, background, floor tiles, then the two doors. Init
 * copies the floor count and looks up the camera, so both tower and camera must exist before it
 * runs; without a tower Draw does nothing. The sky ignores the camera, while the rest shifts with
 * its offset.
 */
#include "presentation/TowerDraw.h"

#include "battle/Tower.h"
#include "battle/UnitRegistry.h"
#include "presentation/Scroll.h"

namespace {
int Width(const CSprite* s) { return s && s->texture ? s->texture->width : 0; }
int Height(const CSprite* s) { return s && s->texture ? s->texture->height : 0; }
}  // namespace

CTowerDraw::CTowerDraw(int towerKind, int entranceFloor)
    : floorImage(new CSprite("data/image/floor.png")),
      backgroundImage(
          new CSprite(towerKind == 1 ? "data/image/BackGround_Beginner.png" : "data/image/BackGround2.png")),
      skyImage(new CSprite("data/image/Sky1.png")), doorImage(new CSprite("data/image/Door.png")),
      entranceFloor(entranceFloor) {}

CTowerDraw::~CTowerDraw() { DeleteImages(); }

void CTowerDraw::DeleteImages() {
    delete floorImage;
    delete backgroundImage;
    delete skyImage;
    delete doorImage;
    // Nulling them lets Finalize and the destructor both run without deleting twice, and stops
    // Draw at its floorImage test.
    floorImage = backgroundImage = skyImage = doorImage = nullptr;
}

void CTowerDraw::Init() {
    CTower* tower = Tower();
    hasTower = tower != nullptr;
    floorCount = tower ? tower->floorCount : 0;
    camera = FindCamera();
}

void CTowerDraw::Finalize() { DeleteImages(); }

void CTowerDraw::DrawSky() {
    int w = Width(skyImage), h = Height(skyImage);
    ++skyCounter;
    if (w <= 0 || h <= 0) {
        skyCounter = 0;
        return;
    }
    int columns = 960 / w + 1, rows = 540 / h + 1;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) skyImage->Draw(c * w - skyCounter / 8, r * h);
    // At 8 * w the shift is exactly one image width, so restarting at 0 shows the same picture.
    if (skyCounter == 8 * w) skyCounter = 0;
}

// Half of the offset is used: a camera move of 10 pixels shifts the background by 5.
void CTowerDraw::DrawBackground(int ox, int oy) {
    int w = Width(backgroundImage), h = Height(backgroundImage);
    if (w <= 0 || h <= 0) return;
    // % keeps the dividend's sign and / truncates: the start stays within (-2W, 0).
    int x0 = -w - ((ox % (2 * w)) / 2);
    int y0 = -h - ((oy % (2 * h)) / 2);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) backgroundImage->Draw(x0 + i * w, y0 + j * h);
}

void CTowerDraw::Draw() {
    if (!hasTower || !floorImage) return;
    int ox, oy;
    CameraOffset(camera, ox, oy);
    DrawSky();
    DrawBackground(ox, oy);
    for (int i = 1; i <= floorCount; ++i) floorImage->Draw(64 * i - ox, 8 * (floorCount - i) - 48 - oy);
    // The 128-pixel door ends at -176 + 128 = -48, the top edge of its floor's tile.
    doorImage->DrawRect(64 * entranceFloor - ox, 8 * (floorCount - entranceFloor) - 176 - oy, 0, 0, 64, 128);
    // While a "LastKeeper" is found the top door shows the cell at 64, otherwise the one at 0.
    int topCell = FindByKind("LastKeeper") ? 64 : 0;
    doorImage->DrawRect(64 * floorCount - ox, -176 - oy, topCell, 0, 64, 128);
}
