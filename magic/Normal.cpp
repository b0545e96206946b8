#include "magic/Normal.h"

#include "battle/Move.h"
#include "kernel/TaskList.h"

CNormal::CNormal(CStatus* caster) : CMagic(caster) { CNormal::Init(); }

void CNormal::Init() {
    SetValues("転移", "転移", "進行方向に3階分だけ進む。,移動先に敵がいた場合失敗する。", 1, kNoElement, 3, kAtRange,
              false);
}

void CNormal::Update() {
    // A jump without the walk; the move refuses a taken floor or one below the tower.
    if (caster) MainTaskList().AddTask(new CMove(caster, range, false), 500, "magicmove", true);
    EndCast();
}
