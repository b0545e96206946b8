// CMagicWindow: the tooltip of the magic under the pointer: its name, its
// element and its description, opening away from the screen's edges.
#pragma once

#include <string>

#include "magic/Magic.h"
#include "ui/Window.h"

class CMagicWindow : public CWindow {
public:
    CMagicWindow();
    void Draw() override;
    // Fills and shows the tooltip at (x, y); a non-empty keys line (what
    // the keys or the pad do with it) comes last.
    void Show(const MagicDescriptor& descriptor, int x, int y, const std::string& keys = "");

    MagicDescriptor magic;
    std::string keys;
};
