/*
 * Gives the beginner tower set-up task Init and Update bodies that do nothing.
 */
#include "battle/BeginnerTowerInit.h"

void CBeginnerTowerInit::Init() {}

void CBeginnerTowerInit::Update() {}
