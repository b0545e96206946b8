// CAnimationSheet: one image cut into equal cells, with named, timed
// animations over runs of cells. Units, effects and the ending animate with it.
#pragma once

#include <string>
#include <vector>

class CAnimationSheet {
public:
    struct Animation {
        int first = 0;  // first cell
        int end = 0;    // one past the last cell
        int framesPerCell = 1;
        std::string name;
    };

    // Cuts the image into cellWidth x cellHeight cells, row by row; the
    // placeholder "NULL" (cell 0, still) is current afterwards.
    CAnimationSheet(const std::string& path, int cellWidth, int cellHeight);
    ~CAnimationSheet();
    CAnimationSheet(const CAnimationSheet&) = delete;
    CAnimationSheet& operator=(const CAnimationSheet&) = delete;

    // Appends {first, first + count, framesPerCell, name} when first is a cell of the sheet.
    void Add(int first, int count, int framesPerCell, const std::string& name);
    // The current animation when it has that name, else the first one added
    // under it, else the placeholder {0, 0, 0, "NULL"}.
    Animation Find(const std::string& name) const;
    // Always sets loop; makes the animation current (from its first cell)
    // only when its name differs from the current one.
    void Set(const Animation& animation, bool loop);
    // Draws the current cell at (x, y) and advances. Returns -1 while the
    // placeholder is current, 1 once a non-looping animation has ended, else 0.
    int Step(int x, int y, bool mirrored);
    std::string CurrentName() const { return name; }
    // The image handle of a cell, or -1.
    int CellHandle(int index) const;

    std::vector<int> cells;
    std::vector<Animation> animations;
    int tick = 0;
    int cell = 0;
    int first = 0, end = 0, framesPerCell = 1;
    std::string name;
    int cellWidth = 0, cellHeight = 0;
    int cellCount = 0;
    bool loop = false;
};
