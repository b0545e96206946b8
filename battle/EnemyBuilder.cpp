#include "battle/EnemyBuilder.h"

void CEnemyBuilder::Update() {}
