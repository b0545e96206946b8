// CLoad: rebuilds a suspended climb from save/save.dat and deletes the file.
#pragma once

#include "kernel/GameObject.h"

class CLoad : public CGameObject {
public:
    void Update() override;
};
