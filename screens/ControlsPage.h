// CControlsPage: the keys, the pad's buttons, the mouse and touch, listed
// over the options screen, which opens it with its 操作 button and runs it.
#pragma once

#include <array>

#include "ui/Window.h"

class CButton;

class CControlsPage : public CWindow {
public:
    struct Row {
        const char* what;
        const char* keys;
        const char* pad;
    };
    static const std::array<Row, 11> kRows;
    static const std::array<const char*, 2> kPointerLines;  // the mouse, then touch

    CControlsPage();  // on the canvas at once
    ~CControlsPage() override;
    CControlsPage(const CControlsPage&) = delete;
    CControlsPage& operator=(const CControlsPage&) = delete;

    void Draw() override;
    // Runs its button; true once it was pressed (the owner then deletes the page).
    bool Closed();

    CButton* closeButton = nullptr;
};
