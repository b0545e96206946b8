// CSystembar: the pause bar of a tower run ("システムバー"): suspend, options
// and leave, with its confirmation window.
#pragma once

#include "kernel/GameObject.h"

class CSystembar : public CGameObject {
public:
    enum Mode { kMainTower = 0, kBeginnerTower = 1 };
    explicit CSystembar(int mode);
    ~CSystembar() override;
    void Update() override;
    int mode;
    int dialog = 0;
};
