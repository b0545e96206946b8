/*
 * Supplies the destructor and empty Init and Update bodies for its task.
 */
#include "battle/GameClear.h"

CGameClear::~CGameClear() = default;

void CGameClear::Init() {}

void CGameClear::Update() {}
