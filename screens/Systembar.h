// CSystembar: the pause bar of a tower run ("システムバー"): suspend, options
// and leave, with its confirmation window. It acts only in the player's phase.
#pragma once

#include <array>

#include "kernel/GameObject.h"

class CButton;
class CFont;
class CWindow;

class CSystembar : public CGameObject {
public:
    enum Mode { kMainTower = 0, kBeginnerTower = 1 };
    enum Dialog { kClosed = 0, kSuspendQuestion = 100, kLeaveQuestion = 102 };
    explicit CSystembar(int mode);
    ~CSystembar() override;
    CSystembar(const CSystembar&) = delete;
    CSystembar& operator=(const CSystembar&) = delete;
    void Update() override;

    int barX = 580;
    int barY = 516;
    int mode;
    std::array<CButton*, 3> barButtons{};
    CWindow* dialogWindow = nullptr;
    CFont* barFont = nullptr;
    int dialog = 0;
    CButton* okButton = nullptr;
    CButton* cancelButton = nullptr;

private:
    void HideQuestion();
    // The confirmed question: hands the climb over; this object is gone after it.
    void Confirm();
};
