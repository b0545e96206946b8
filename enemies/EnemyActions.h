// The three actions in an enemy's private list: attack what stands in
// front, walk toward the player, cast a magic. Each acts only while the
// enemy has not acted this turn.
#pragma once

#include <string>

#include "battle/Status.h"
#include "kernel/GameObject.h"

class CMagic;

class CEnemyAttack : public CGameObject {
public:
    explicit CEnemyAttack(CStatus* status) : status(status) {}
    void Update() override;
    CStatus* status;
};

class CEnemyMove : public CGameObject {
public:
    explicit CEnemyMove(CStatus* status) : status(status) {}
    void Update() override;
    CStatus* status;
};

class CEnemyMagic : public CGameObject {
public:
    // mode 0: the player within range; 1: exactly at range; other: no test.
    CEnemyMagic(CStatus* caster, CMagic* magic, int mode, int chance, const std::string& message);
    ~CEnemyMagic() override;
    CEnemyMagic(const CEnemyMagic&) = delete;
    CEnemyMagic& operator=(const CEnemyMagic&) = delete;
    void Update() override;

    CStatus* caster;
    CMagic* magic;
    int chance;
    std::string message;
    CStatus* player;
    int mode;
};

// Turns the enemy toward the registered player, if any.
void FacePlayer(CStatus* enemy);
