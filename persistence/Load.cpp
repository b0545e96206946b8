/*
 * Supplies an empty per-frame step that changes no state.
 */
#include "persistence/Load.h"

void CLoad::Update() {}
