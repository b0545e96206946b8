/*
 * Gives its task Init and Update bodies that do nothing.
 */
#include "battle/TowerFinalize.h"

void CTowerFinalize::Init() {}

void CTowerFinalize::Update() {}
