/*
 * Takes a tower down in a single Init: the battle is marked as over, the units are cleared, and
 * then the drawings, the registered objects, the battle tasks and the music go. The first Update
 * removes the task itself.
 */
#include "screens/TowerFinalize.h"

#include "battle/TurnChecker.h"
#include "battle/UnitRegistry.h"
#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/TaskList.h"
#include "ui/MessageWindow.h"

void CTowerFinalize::Init() {
    CTaskList& tasks = MainTaskList();
    CCanvas& canvas = Canvas();
    // Keepers finalized below must not level anyone up: the climb is over.
    TurnChecker().battleOver = 1;
    ClearUnits();
    canvas.RemoveDraw(canvas.FindDraw("scroll"));
    canvas.RemoveDraw(&MessageWindow());
    tasks.UnregisterObject("magicbuilder");
    tasks.UnregisterObject("tower");
    for (const char* name : {"敵生成", "ターン調べ", "システムバー", "クリア判定", "Timer"})
        tasks.RemoveTask(tasks.FindTask(name));
    BGM().Stop();
    canvas.RemoveDraw(canvas.FindDraw("塔の描画"));
}

void CTowerFinalize::Update() { MainTaskList().RemoveTask(this); }
