/*
 * Gives its task Init and Update bodies that do nothing.
 */
#include "battle/TowerInit.h"

void CTowerInit::Init() {}

void CTowerInit::Update() {}
