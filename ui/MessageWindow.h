// CMessageWindow: the battle log at the bottom of the tower screen. Shows
// the newest four lines and keeps a history of forty.
#pragma once

#include <string>

#include "ui/Window.h"

class CMessageWindow : public CWindow {
public:
    static constexpr size_t kHistory = 40;

    void Init() override;
    void Draw() override;
    void Hide() override;
    void AddMessage(const std::string& text, bool show = true);

    CFont* msgFont = nullptr;
    int maxShown = 4;
    int shown = 0;
    long added = 0;  // lines ever added
};

CMessageWindow& MessageWindow();
