/*
 * Draws one cast entry at the height its caller passes in, with the text towards the middle and
 * the picture outside it, mirrored by the parity of the index. The constructor loads the picture
 * once, and DrawAt steps it on every call.
 */
#include "screens/CharacterBoard.h"

#include "presentation/AnimationSheet.h"

namespace {
constexpr KitColor kWhite{255, 255, 255};
}

CCharacterBoard::CCharacterBoard(const std::string& name, const std::string& text, const std::string& picture,
                                 int frameWidth, int frameHeight)
    : name(name), text(text), boardFont(new CFont(14)) {
    // Without a picture the pointer stays null and the sizes 0; DrawAt tests for that.
    if (picture.empty()) return;
    this->picture = new CAnimationSheet(picture, frameWidth, frameHeight);
    this->picture->Add(0, 8, 8, "Standing");
    this->picture->Set(this->picture->Find("Standing"), true);
    pictureWidth = frameWidth;
    pictureHeight = frameHeight;
}

CCharacterBoard::~CCharacterBoard() {
    delete picture;
    delete boardFont;
}

void CCharacterBoard::DrawAt(int index, int y) {
    const int lineGap = 2 * boardFont->fontSize;
    if (index % 2 == 0) {
        // The frame width is subtracted so that the picture ends at 288, 32 pixels before the
        // text.
        if (picture) picture->Step(288 - pictureWidth, y, false);
        boardFont->DrawText(name, 320, y, kWhite);
        boardFont->DrawText(text, 320, y + lineGap, kWhite);
    } else {
        if (picture) picture->Step(672, y, false);
        // Right-aligned: both lines end at 640, 32 pixels before the picture at 672.
        boardFont->DrawText(name, 640 - boardFont->Width(name), y, kWhite);
        boardFont->DrawText(text, 640 - boardFont->Width(text), y + lineGap, kWhite);
    }
}
