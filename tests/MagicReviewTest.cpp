// Magics cast through the real turn loop where several rules meet: an
// enemy's cast with the effects option set, a fatal knock-back followed by
// the death handling, and learning from a defeat dealt by another enemy.
#include <string>
#include <vector>

#include "TowerFixture.h"
#include "enemies/EnemyActions.h"
#include "game/TestTower.h"
#include "kernel/SoundEffect.h"
#include "magic/MagicPool.h"
#include "magic/SuperLeaf.h"
#include "persistence/Save.h"

namespace {

class MagicReviewTest : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        RemoveEnemies();
        Frame(12);
        player->status->maxHp = player->status->hp = 50;
    }
    void TearDown() override {
        SaveRecord().SetSetting(kMagicEffects, 0);
        TowerTest::TearDown();
    }
    void OnWaitingFrame() override { leafDraws += nullKit->DrawsOf("data/effect/Leaf.png").size(); }
    // Notes, in every pass between the cast and the death handling, the floor
    // on which the watched unit lies once its hit points are gone.
    void WatchTheFall(CUnitBase* unit) {
        watched = unit;
        auto* probe = new Probe;
        probe->onUpdate = [this] {
            for (CUnitBase* u : Units())
                if (u == watched && u->status->hp == 0 && fallenAt == 0) fallenAt = u->status->floor;
        };
        MainTaskList().AddTask(probe, 500, "probe", true);
    }
    int Plays(const std::string& sound) const {
        for (const auto& e : SoundEffect().effects)
            if (e.name == sound) {
                auto it = nullKit->sounds.find(e.handle);
                return it == nullKit->sounds.end() ? -1 : it->second.plays;
            }
        return -1;
    }
    CUnitBase* Place(const char* kind, int floor, int hp, int element) {
        CUnitBase* u = PlaceUnit(CreateEnemy(kind), floor, kind);
        EXPECT_NE(u, nullptr) << kind << " on " << floor;
        if (!u) return nullptr;
        u->status->maxHp = u->status->hp = hp;
        u->status->element = element;
        return u;
    }
    // An enemy that throws its flowers whenever the player is within three floors.
    CUnitBase* LeafThrower(int floor) {
        CUnitBase* caster = Place("Zako", floor, 50, kWater);
        if (caster)
            caster->actions.AddTask(new CEnemyMagic(caster->status, new CSuperLeaf(caster->status), 0, 100, "投げた。"),
                                    0, "magic", true);
        return caster;
    }
    // Her attack on the empty floor below ends her turn.
    void PassHerTurn() {
        UntilPlayerTurn();
        player->status->direction = 1;
        ClickButton(200, 30);
        UntilPlayerTurn();
    }
    CMagicPool& EmptyPool() {
        CMagicPool* pool = PlayerMagic();
        EXPECT_NE(pool, nullptr);
        while (pool->Count() > 0) pool->RemoveAt(0);
        return *pool;
    }

    size_t leafDraws = 0;
    CUnitBase* watched = nullptr;
    int fallenAt = 0;
};

}  // namespace

TEST_F(MagicReviewTest, AnEnemysCastWithEffectsOffHitsTheSameAndShowsNoEffect) {
    const int f = CTestTowerInit::kPlayerFloor;
    struct Case {
        int setting;
        bool shown;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(testing::Message() << "magic effects setting " << c.setting);
        UntilPlayerTurn();
        RemoveEnemies();
        SaveRecord().SetSetting(kMagicEffects, c.setting);
        CUnitBase* caster = LeafThrower(f + 3);
        ASSERT_NE(caster, nullptr);
        player->status->hp = 50;
        int leafPlays = Plays("Leaf"), castPlays = Plays("Magic2");
        ASSERT_GE(leafPlays, 0);
        ASSERT_GE(castPlays, 0);
        MessageWindow().lines.clear();
        leafDraws = 0;
        PassHerTurn();
        leafDraws += nullKit->DrawsOf("data/effect/Leaf.png").size();
        EXPECT_EQ(player->status->hp, 47);
        EXPECT_TRUE(Logged("投げた。"));
        EXPECT_EQ(Plays("Magic2"), castPlays + 1);  // the cast's own sound is no effect sound
        EXPECT_EQ(Plays("Leaf") > leafPlays, c.shown);
        EXPECT_EQ(leafDraws > 0, c.shown);
        EXPECT_EQ(caster->status->element, kWater);
    }
}

TEST_F(MagicReviewTest, AFatalPunchKnocksTheBodyBackThenTheDefeatTeaches) {
    const int f = CTestTowerInit::kPlayerFloor;
    UntilPlayerTurn();
    CUnitBase* target = Place("Zako", f + 1, 3, kFire);
    ASSERT_NE(target, nullptr);
    WatchTheFall(target);
    CMagicPool& pool = EmptyPool();
    ASSERT_TRUE(pool.Add(CreateMagic("Punch", player->status), "Punch"));
    player->status->direction = 0;
    MessageWindow().lines.clear();
    ClickButton(SlotX(0), 30);
    ASSERT_TRUE(Logged("「ブン殴り」を唱えた。"));
    UntilPlayerTurn();
    EXPECT_EQ(fallenAt, f + 4);  // three floors back, then it fell
    for (CUnitBase* u : Units()) EXPECT_NE(u->status->kindName, "Zako");
    // A fire enemy always teaches: here from a table of fire magics or the normal one.
    ASSERT_EQ(pool.Count(), 1);
    EXPECT_TRUE(Logged("「" + pool.At(0)->displayName + "」を覚えた。"));
}

TEST_F(MagicReviewTest, AnEnemyFelledByAnotherEnemysMagicStillTeachesHer) {
    const int f = CTestTowerInit::kPlayerFloor;
    UntilPlayerTurn();
    CMagicPool& pool = EmptyPool();
    ASSERT_NE(LeafThrower(f + 3), nullptr);
    CUnitBase* victim = Place("Zako", f + 2, 1, kFire);
    ASSERT_NE(victim, nullptr);
    victim->status->displayName = "巻き添え";
    MessageWindow().lines.clear();
    PassHerTurn();
    EXPECT_TRUE(Logged("巻き添えは倒れた。"));
    ASSERT_EQ(pool.Count(), 1);
    EXPECT_TRUE(Logged("「" + pool.At(0)->displayName + "」を覚えた。"));
}
