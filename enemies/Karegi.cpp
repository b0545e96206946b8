/*
 * Sets up a leaf enemy that tries its attack first, at number 1.
 */
#include "enemies/Karegi.h"

#include "enemies/EnemyActions.h"
#include "magic/SuperLeaf.h"
#include "presentation/AnimationSheet.h"

void CKaregi::Init() {
    MakeStatus(1, 2, kLeaf, "カレギ", "時々3マス以内にいるユニットに3の[草]ダメージを与える。");
    sheet = new CAnimationSheet("data/Enemy/Karegi.png", 48, 64);
    actions.AddTask(new CEnemyAttack(status), 1, "attack", true);
    // Number 2 lets the cast come only after the attack had its chance; rolls of 1 to 90 pass, and
    // the rest leave the turn to the move.
    auto* leaves = new CEnemyMagic(status, new CSuperLeaf(status), 0, 90, "カレギは体を揺らした。");
    actions.AddTask(leaves, 2, "magic", true);
    actions.AddTask(new CEnemyMove(status), 5, "move", true);
    FinishSetUp();
}
