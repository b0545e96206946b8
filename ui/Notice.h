// CNotice: a message over every screen for a few seconds, for what the
// player must know at once (a save that failed, and why). It stays up
// across the screens' hand-overs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kernel/GameObject.h"

class CWindow;

class CNotice : public CDraw {
public:
    static constexpr int kShowMs = 6000;

    CNotice();
    ~CNotice() override;
    // Shows the text (lines split at newlines) from now on, in place of any
    // text shown before.
    void Show(const std::string& text);
    bool Showing() const;
    // Takes the text down at once.
    void Hide();
    void Init() override;
    void Draw() override;
    void Finalize() override;

    std::vector<std::string> lines;
    int shownAt = 0;

private:
    std::unique_ptr<CWindow> window;
};

CNotice& Notice();
inline void ShowNotice(const std::string& text) { Notice().Show(text); }
