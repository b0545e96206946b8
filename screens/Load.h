// CLoad: rebuilds a suspended climb from save/save.dat and deletes the file
// ("読み込み", one frame after the resumed tower's set-up).
#pragma once

#include <string>

#include "kernel/GameObject.h"

class CLoad : public CGameObject {
public:
    // The largest file it reads: more units than a tower has floors is damage.
    static constexpr int kMaxUnits = 1000;
    void Update() override;
};

// Whether a suspend file's bytes hold a whole unit record of the player on
// a floor of the main tower, which a resumed climb cannot do without.
bool SuspendHoldsPlayer(const std::string& bytes);
