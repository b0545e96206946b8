// The battle speed and the kept click, through the loop's frame groups: a
// faster battle plays the same frames, a press made while the battle is
// busy is carried out when her turn comes, and the sign shows while the
// enemies act.
#include <algorithm>
#include <cstdio>
#include <string>

#include "TowerFixture.h"
#include "game/Climber.h"
#include "kernel/MainTaskHead.h"
#include "kernel/Mouse.h"
#include "persistence/Save.h"
#include "screens/ClickKeeper.h"
#include "screens/HandOver.h"

namespace {

// The trace of a seeded climb (every battle message and her state at each
// turn) and the records a suspend would write at its end.
struct Played {
    ClimbResult result;
    std::string trace;
    std::string records;
};

Played Play(uint32_t seed, int speed) {
    Played p;
    FILE* trace = std::tmpfile();
    p.result = RunClimb(seed, 60000, 9, trace, 0, false, speed);
    std::rewind(trace);
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, trace)) > 0;) p.trace.append(buf, n);
    std::fclose(trace);
    SaveRecord().Init();  // collects every unit and her pool
    p.records = SaveRecord().SuspendBytes();
    return p;
}

class BattleSpeedTest : public GameTest {};

}  // namespace

// Rules, random draws and the player's turns are the same at every speed;
// only fewer frames are shown.
TEST_F(BattleSpeedTest, ASeededClimbEndsTheSameAtEverySpeed) {
    Played slow = Play(7, 1);
    ASSERT_FALSE(slow.result.stuck);
    ASSERT_GT(slow.result.turns, 10);
    ASSERT_GT(slow.records.size(), 1000u);
    for (int speed : {2, 4}) {
        SCOPED_TRACE(speed);
        Played fast = Play(7, speed);
        EXPECT_EQ(fast.result.floor, slow.result.floor);
        EXPECT_EQ(fast.result.turns, slow.result.turns);
        EXPECT_EQ(fast.result.killer, slow.result.killer);
        EXPECT_EQ(fast.trace, slow.trace);
        EXPECT_TRUE(fast.records == slow.records) << "the unit and pool records differ";
        // Most of a climb's frames are the battle's: far fewer are shown.
        EXPECT_LT(fast.result.frames * 10, slow.result.frames * (speed == 4 ? 5 : 8))
            << fast.result.frames << " shown frames against " << slow.result.frames;
    }
}

namespace {

class KeptClickTest : public TowerTest {
protected:
    // Shown frames; her actions are counted between them (each one marks
    // her as having acted until her next turn).
    void Group(int n = 1) {
        for (int i = 0; i < n; ++i) {
            RunFrameGroup();
            if (player->status->acted == 1 && !acted) ++actions;
            acted = player->status->acted == 1;
        }
    }
    // A click shown frame by shown frame: hover, press, release.
    void ClickInGroups(int x, int y) {
        Point(x, y);
        Group();
        Point(x, y, true);
        Group();
        Point(x, y);
        Group();
    }
    void GroupsUntilHerTurn(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (!BattleBusy()) return;
            Group();
        }
        FAIL() << "her turn never came";
    }
    bool SignShown() const {
        return std::any_of(nullKit->texts.begin(), nullKit->texts.end(),
                           [](const NullKit::DrawnText& t) { return t.text.rfind("敵の行動中", 0) == 0; });
    }
    int actions = 0;
    bool acted = false;
};

}  // namespace

// A click on 攻撃 while her first blow still plays out is her next action;
// without the keeper it was lost.
TEST_F(KeptClickTest, AClickWhileBusyIsCarriedOutWhenHerTurnComes) {
    UntilPlayerTurn();
    ClickInGroups(200, 30);
    ASSERT_EQ(actions, 1);
    ASSERT_TRUE(BattleBusy());
    Point(200, 30, true);
    Group(2);
    Point(900, 300);
    Group();
    EXPECT_TRUE(ClickKeeper().kept);
    GroupsUntilHerTurn();
    Group(6);  // the kept click: hover, press, release
    EXPECT_EQ(actions, 2);
    EXPECT_FALSE(ClickKeeper().kept);
    GroupsUntilHerTurn();
    Group(6);
    EXPECT_EQ(actions, 2) << "one click, one action";
}

// Only a press meant for the battle is kept: not one on the pause bar, nor
// one while a question or the options screen is open; and at most one.
TEST_F(KeptClickTest, WhatIsKept) {
    struct Case {
        const char* what;
        int x, y;
        bool right;
        ScreenId open;  // a screen opened first (PauseBarMain: none)
        bool kept;
    } cases[] = {
        {"attack button", 200, 30, false, ScreenId::PauseBarMain, true},
        {"the field, right button", 480, 300, true, ScreenId::PauseBarMain, true},
        {"the pause bar", 768, 526, false, ScreenId::PauseBarMain, false},
        {"over the options screen", 400, 300, false, ScreenId::OptionsFromBar, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UntilPlayerTurn();
        Click(200, 30);
        ASSERT_TRUE(BattleBusy());
        if (c.open != ScreenId::PauseBarMain) HandOver({c.open});
        Point(c.x, c.y, !c.right, c.right);
        Group();
        Point(c.x, c.y);
        Group();
        EXPECT_EQ(ClickKeeper().kept, c.kept);
        if (c.kept) {
            EXPECT_EQ(ClickKeeper().keptPress.right, c.right);
        }
        if (CGameObject* o = MainTaskList().FindTask(SlotOf(ScreenId::OptionsFromBar).name))
            MainTaskList().RemoveTask(o);
        ClickKeeper().kept = false;
    }
    // Two presses while busy: the later one is kept.
    UntilPlayerTurn();
    Click(200, 30);
    for (int x : {300, 500}) {
        Point(x, 300, true);
        Group();
        Point(x, 300);
        Group();
    }
    EXPECT_TRUE(ClickKeeper().kept);
    EXPECT_EQ(ClickKeeper().keptPress.x, 500);
}

// Asleep, her turn passes by itself: it is busy, a press then is kept and
// carried out at the turn she can act in.
TEST_F(KeptClickTest, HerSleepingTurnIsNotHers) {
    RemoveEnemies();
    UntilPlayerTurn();
    player->status->conditions[kSleep] = 1;
    EXPECT_TRUE(BattleBusy());
    EXPECT_FALSE(PlayerTurn(*player));
    Point(200, 30, true);
    Group();
    Point(200, 30);
    Group();
    EXPECT_TRUE(ClickKeeper().kept);
    GroupsUntilHerTurn();
    EXPECT_EQ(player->status->conditions[kSleep], 0);
    const int before = actions;  // the sleeping turn marks her as having acted too
    Group(6);
    EXPECT_EQ(actions, before + 1);
    EXPECT_FALSE(ClickKeeper().kept);
}

// The sign shows while the enemies' phases run, not in her turn.
TEST_F(KeptClickTest, TheSignShowsWhileTheEnemiesAct) {
    RemoveEnemies();
    const int behind = 2 * player->status->floor - player->status->FrontFloor();
    Place("Zako", behind);  // strikes her while her blow goes the other way
    UntilPlayerTurn();
    EXPECT_FALSE(SignShown());
    ClickInGroups(200, 30);
    Point(900, 300);
    bool seen = false;
    for (int i = 0; i < 600 && !seen; ++i) {
        Group();
        seen = SignShown();
        if (seen) {
            EXPECT_NE(TurnChecker().turnPhase, 0);
        }
    }
    EXPECT_TRUE(seen);
    GroupsUntilHerTurn();
    Group();
    EXPECT_FALSE(SignShown());
}

// At 4x a busy stretch runs four game frames per shown one, the last one
// drawn; her turn is shown at once.
TEST_F(KeptClickTest, FourGameFramesPerShownFrameWhileBusy) {
    SaveRecord().SetSetting(kBattleSpeed, 2);
    auto* pacer = dynamic_cast<CMainTaskHead*>(MainTaskList().FindTask("FPS"));
    ASSERT_NE(pacer, nullptr);
    UntilPlayerTurn();
    long frames = pacer->paced, shown = kit().Screen().PresentedFrames();
    Point(200, 30);
    Group();
    Point(200, 30, true);
    Group();
    EXPECT_EQ(pacer->paced - frames, 2) << "her turn: one frame a group";
    EXPECT_EQ(kit().Screen().PresentedFrames() - shown, 2);
    Point(200, 30);
    Group();  // the release attacks: the battle is busy after it
    ASSERT_TRUE(BattleBusy());
    int groups = 0, full = 0;
    while (BattleBusy() && groups < 200) {
        frames = pacer->paced;
        shown = kit().Screen().PresentedFrames();
        Group();
        ++groups;
        // A group whose hidden frame ends the stretch leaves the drawing to the next one.
        EXPECT_EQ(kit().Screen().PresentedFrames() - shown, BattleBusy() ? 1 : 0) << groups;
        full += pacer->paced - frames == 4;
        EXPECT_LE(pacer->paced - frames, 4);
    }
    EXPECT_FALSE(BattleBusy());
    EXPECT_GE(full, groups - 1) << "only the last group ends early";
    EXPECT_GT(groups, 3);
}
