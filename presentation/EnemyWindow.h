// CEnemyWindow: the tooltip of the enemy under the pointer: its name and the
// lines of its description.
#pragma once

#include <string>

#include "ui/Window.h"

class CStatus;

class CEnemyWindow : public CWindow {
public:
    explicit CEnemyWindow(const std::string& framePath);
    void Draw() override;
    // Visible at (x, y) with a copy of the unit's name and description.
    void Show(const CStatus& unit, int x, int y);

    std::string displayName;
    std::string description;
};
