// CDrawBeginnerTower: the board of the beginner tower select screen: the
// chosen tower's number, its title and its sign, and "CLEAR!" once cleared.
#pragma once

#include <string>
#include <vector>

#include "kernel/GameObject.h"

class CFont;
class CWindow;

class CDrawBeginnerTower : public CDraw {
public:
    static constexpr size_t kSignLineBytes = 36;

    explicit CDrawBeginnerTower(const int* selected);
    ~CDrawBeginnerTower() override;
    CDrawBeginnerTower(const CDrawBeginnerTower&) = delete;
    CDrawBeginnerTower& operator=(const CDrawBeginnerTower&) = delete;
    void Draw() override;

    // Reads the sign of beginner tower index + 1; without a readable file the
    // sign is empty and the title stays as it was.
    void LoadSign(int index);

    CWindow* window;
    CFont* font;
    const int* selected;
    std::string title;
    std::vector<std::string> signLines;
};

// A sign line cut into pieces of at most 36 CP932 bytes on character
// boundaries: a line of up to 36 bytes stays whole; a longer one gives
// (length / 36) + 1 pieces, the last possibly empty, and more only when
// cuts before a two-byte character leave the rest too long.
std::vector<std::string> CutSignLine(const std::string& utf8);

// Whether the begin record marks beginner tower index + 1 as cleared.
bool BeginnerTowerCleared(int index);
