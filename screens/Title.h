// CTitle: the title screen: prologue, logo with prompt, and the menu.
#pragma once

#include <array>

#include "kernel/GameObject.h"

class CButton;
class CTitleDraw;

class CTitle : public CGameObject {
public:
    enum Phase { kPrologue = 0, kLogo = 1, kMenu = 2 };
    CTitle(int skyScroll, int startPhase);
    ~CTitle() override;
    void Init() override;
    void Update() override;
    int phase;
    int prologueTime = 0;
    int bgmHandle = -1;

    enum ButtonIndex { kMain, kOption, kSub, kRecord, kFlag, kExit, kButtons };
    // The six image buttons, in the order of ButtonIndex.
    std::array<CButton*, kButtons> buttons{};
    CTitleDraw* titleDraw;

    // True when a suspended climb waits in save/save.dat.
    static bool SuspendFileExists();

private:
    void SetButtonsVisible(bool visible);
    void Act(int button);
};

// The title screen's task: "タイトルがめーん" as start-up adds it, or
// "タイトル画面" as every other screen does; null when there is none.
CTitle* FindTitle();
