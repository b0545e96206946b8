// CTitle: the title screen: prologue, logo with prompt, and the menu.
#pragma once

#include "kernel/GameObject.h"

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
};
