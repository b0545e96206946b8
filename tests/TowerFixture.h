// Tests on the developers' test tower through the real frame loop: the
// player's clicks on the bar, waiting for her next turn, placing enemies.
#pragma once

#include <string>

#include "Fixture.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "game/TestTower.h"
#include "ui/MessageWindow.h"

class TowerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(StartMainTaskList());
        AddTestTower();
        Frame();
        player = UnitAt(CTestTowerInit::kPlayerFloor);
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->status->kindName, "Player");
    }
    // A whole click on a button: hover, press, release.
    void ClickButton(int x, int y, bool right = false) { Click(x, y, right); }
    // The middle of the action bar's magic button i.
    static int SlotX(int i) { return 180 + 62 + 50 * i + 24; }
    // Called on every frame UntilPlayerTurn runs, before it.
    virtual void OnWaitingFrame() {}
    // Runs frames until the player's phase comes round with nothing frozen,
    // no input wait and no order, cast or death still queued.
    void UntilPlayerTurn(int limit = 600) {
        Point(900, 300);
        CTaskList& tasks = MainTaskList();
        for (int i = 0; i < limit; ++i) {
            OnWaitingFrame();
            if (TurnChecker().turnPhase == 0 && player->status->acted == 0 && tasks.freezeFrames == 0 &&
                TurnChecker().inputWait == 0 && !tasks.FindTask("attack") && !tasks.FindTask("move") &&
                !tasks.FindTask("magicmove") && !tasks.FindTask("magic") && !tasks.FindTask("dead"))
                return;
            Frame();
        }
        FAIL() << "the player's turn never came";
    }
    bool Logged(const std::string& text) const {
        for (const auto& l : MessageWindow().lines)
            if (l == text) return true;
        return false;
    }
    // Every unit but the player leaves the tower.
    void RemoveEnemies() {
        for (CUnitBase* u : Units())
            if (u != player) RemoveUnit(u);
    }
    CUnitBase* Place(const std::string& kind, int floor) { return PlaceUnit(CreateEnemy(kind), floor, kind); }

    CUnitBase* player = nullptr;
};
