/*
 * Plays named runs of image cells, one draw per call to Step. An owner registers runs with Add,
 * looks one up with Find and makes it current with Set; Step then works from the copy in first,
 * end, framesPerCell and name, not from the list. A run that Add turned down comes back from Find
 * as "NULL", and Step then reports -1, never an end.
 */
#include "presentation/AnimationSheet.h"

#include "platform/Kit.h"

CAnimationSheet::CAnimationSheet(const std::string& path, int cellWidth, int cellHeight)
    : cellWidth(cellWidth), cellHeight(cellHeight) {
    // The kit cuts the image into (W / cellWidth) x (H / cellHeight) cells, row by row.
    if (cellWidth > 0 && cellHeight > 0) cells = kit().Images().LoadCells(path, cellWidth, cellHeight);
    cellCount = static_cast<int>(cells.size());
    animations.push_back(Animation{0, 0, 1, "NULL"});
    first = 0;
    end = 0;
    framesPerCell = 1;
    name = "NULL";
}

CAnimationSheet::~CAnimationSheet() {
    for (int handle : cells)
        if (handle >= 0) kit().Images().Delete(handle);
}

void CAnimationSheet::Add(int firstCell, int count, int frames, const std::string& animationName) {
    if (firstCell < cellCount) animations.push_back(Animation{firstCell, firstCell + count, frames, animationName});
}

CAnimationSheet::Animation CAnimationSheet::Find(const std::string& animationName) const {
    if (animationName == name) return Animation{first, end, framesPerCell, name};
    for (const Animation& a : animations)
        if (a.name == animationName) return a;
    return Animation{0, 0, 0, "NULL"};
}

void CAnimationSheet::Set(const Animation& animation, bool loopOn) {
    loop = loopOn;
    // Leaving cell and tick alone lets a caller set the same animation repeatedly without
    // restarting it.
    if (animation.name == name) return;
    first = animation.first;
    end = animation.end;
    framesPerCell = animation.framesPerCell;
    name = animation.name;
    cell = first;
    tick = 0;
}

int CAnimationSheet::CellHandle(int index) const {
    if (index < 0 || index >= static_cast<int>(cells.size())) return -1;
    return cells[static_cast<size_t>(index)];
}

int CAnimationSheet::Step(int x, int y, bool mirrored) {
    if (name == "NULL") {
        int handle = CellHandle(0);
        if (handle >= 0) kit().Images().Draw(handle, x, y, mirrored);
        return -1;
    }
    // With no cells loaded this gives -1, for which CellHandle finds no image and nothing is
    // drawn.
    if (cell >= cellCount) cell = cellCount - 1;
    int handle = CellHandle(cell);
    if (handle >= 0) kit().Images().Draw(handle, x, y, mirrored);
    // Testing before counting gives the first cell one extra draw: 2 cells of 8 frames take 9 + 8
    // = 17 calls, and the 17th returns 1. tick is not reset on that path, so later calls return 1
    // as well.
    if (tick >= framesPerCell) {
        if (cell + 1 >= end && !loop) {
            // Ended: keep showing the cell after the last until another animation is set.
            cell = end;
            return 1;
        }
        cell = cell + 1 >= end ? first : cell + 1;
        tick = 0;
    }
    ++tick;
    return 0;
}
