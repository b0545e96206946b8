/*
 * Sets up an enemy that rolls for a swap spell before it tries a plain attack or a move.
 */
#include "enemies/Changer.h"

#include "enemies/EnemyActions.h"
#include "magic/PositionChange.h"
#include "presentation/AnimationSheet.h"

void CChanger::Init() {
    MakeStatus(1, 2, kNoElement, "チャジィ", "時々目の前にいるユニットと場所を入れ替わる。");
    sheet = new CAnimationSheet("data/Enemy/Chagy.png", 32, 32);
    auto* swap = new CEnemyMagic(status, new CPositionChange(status), 0, 30, "チャジィは呪文を唱えた。");
    // Swap and attack share number 1, so this one must be added first to be tried first; chance 30
    // leaves about 70 turns in 100 to the attack.
    actions.AddTask(swap, 1, "attack", true);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
