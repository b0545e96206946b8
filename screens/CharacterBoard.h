// CCharacterBoard: one entry of the ending's cast roll: an animated picture,
// a name and a line of description. Drawn by CEndingDraw, never by the canvas.
#pragma once

#include <string>

#include "kernel/Font.h"
#include "kernel/GameObject.h"

class CAnimationSheet;

class CCharacterBoard : public CDraw {
public:
    // Picture is "" for a board without one.
    CCharacterBoard(const std::string& name, const std::string& text, const std::string& picture = "",
                    int frameWidth = 0, int frameHeight = 0);
    ~CCharacterBoard() override;
    CCharacterBoard(const CCharacterBoard&) = delete;
    CCharacterBoard& operator=(const CCharacterBoard&) = delete;

    // Draws the board with its top at y; even boards lean left, odd ones right.
    void DrawAt(int index, int y);

    CAnimationSheet* picture = nullptr;
    std::string name;
    std::string text;
    CFont* boardFont;
    int pictureWidth = 0;
    int pictureHeight = 0;
};
