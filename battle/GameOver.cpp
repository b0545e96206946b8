/*
 * Keeps the fallen player, the killer and the floor; its Init, Update and installer are empty.
 */
#include "battle/GameOver.h"

CGameOver::CGameOver(CUnitBase* player, CStatus* killer, int deathFloor)
    : player(player), killer(killer), deathFloor(deathFloor) {}

CGameOver::~CGameOver() = default;

void CGameOver::Init() {}

void CGameOver::Update() {}

void InstallGameOverHook() {}
