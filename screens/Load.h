// CLoad: rebuilds a suspended climb from save/save.dat and deletes the file
// ("読み込み", one frame after the resumed tower's set-up).
#pragma once

#include "kernel/GameObject.h"

class CLoad : public CGameObject {
public:
    // The largest file it reads: more units than a tower has floors is damage.
    static constexpr int kMaxUnits = 1000;
    void Update() override;
};
