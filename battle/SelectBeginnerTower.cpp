/*
 * Supplies the defaulted constructor and destructor and empty Init and Update bodies.
 */
#include "battle/SelectBeginnerTower.h"

CSelectBeginnerTower::CSelectBeginnerTower() = default;

CSelectBeginnerTower::~CSelectBeginnerTower() = default;

void CSelectBeginnerTower::Init() {}

void CSelectBeginnerTower::Update() {}
