// The enemy roster on the test tower: every kind's numbers, texts, sheet and
// action list; the random elements and the red leaf fairy; the element
// overrides of the drains and the weeker; the keepers' fall; the factory.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <typeinfo>

#include "TowerFixture.h"
#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/Beginner_Army.h"
#include "enemies/Beginner_Fire.h"
#include "enemies/Beginner_Karegi.h"
#include "enemies/Beginner_Leaf.h"
#include "enemies/Beginner_Water.h"
#include "enemies/Changer.h"
#include "enemies/Drain.h"
#include "enemies/ElementKiller.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyActions.h"
#include "enemies/FireEvil.h"
#include "enemies/FireFairy.h"
#include "enemies/FireGod.h"
#include "enemies/FloorKeeper.h"
#include "enemies/Karegi.h"
#include "enemies/LastKeeper.h"
#include "enemies/LeafDrain.h"
#include "enemies/LeafFairy.h"
#include "enemies/MagicKiller.h"
#include "enemies/Meteor.h"
#include "enemies/Nomal.h"
#include "enemies/Pixie.h"
#include "enemies/PoisonSlime.h"
#include "enemies/Puncher.h"
#include "enemies/SealEnemy.h"
#include "enemies/Shinobi.h"
#include "enemies/Stone.h"
#include "enemies/SuperDrain.h"
#include "enemies/SuperKeeper.h"
#include "enemies/Tornado.h"
#include "enemies/ToughGuy.h"
#include "enemies/Trans.h"
#include "enemies/WaterArmy.h"
#include "enemies/WaterFairy.h"
#include "enemies/WaterShinobi.h"
#include "enemies/Weeker.h"
#include "enemies/Zakest.h"
#include "enemies/Zako.h"
#include "game/TestTower.h"
#include "magic/Magic.h"
#include "persistence/Gallery.h"
#include "presentation/AnimationSheet.h"
#include "ui/MessageWindow.h"

namespace {

// Marks a Kind row whose element has no fixed value. The random kinds are expected to draw 0 to 3,
// so -1 cannot be mistaken for a real element.
constexpr int kRandom = -1;

// The first draws the kit's generator gives after Seed(seed) for Rand(n) of each n.
std::vector<int> Draws(uint32_t seed, const std::vector<int>& ranges) {
    // The replay uses a kit of its own, so the generator in nullKit keeps its place. The tests
    // call this while the game's generator is in mid-sequence and then read the next draw from it.
    NullKit k;
    k.Random().Seed(seed);
    std::vector<int> out;
    // The order of the ranges matters, because each draw moves the generator on. Rand(n) can
    // return n itself: the tests expect all of 0 to 3 from Rand(3) and find a 99 from Rand(99).
    for (int n : ranges) out.push_back(k.Random().Rand(n));
    return out;
}

// One entry of a unit's private list.
struct Entry {
    std::string name;
    // Stays -1 if no probe from 9 down to 0 lands behind the entry.
    int priority;
    // Points at the task inside the unit's list; the entry does not own it, so use it only while
    // the unit is on the tower.
    CGameObject* task;
};

// The private list in running order. The list shows no priorities, but a
// probe added at priority p goes behind every entry of priority <= p, so an
// entry's priority is the lowest p whose probe lands behind it.
std::vector<Entry> PrivateList(CUnitBase* unit) {
    auto order = [&] {
        std::vector<CGameObject*> tasks;
        // The predicate answers false for each task, so nothing is removed; the call only serves
        // to walk the list and note the tasks in running order.
        unit->actions.RemoveTasksWhere([&](CGameObject& t) {
            tasks.push_back(&t);
            return false;
        });
        return tasks;
    };
    std::vector<Entry> entries;
    std::vector<CGameObject*> tasks = order();
    // Names are paired with tasks by position, so both lists are taken before a probe is added,
    // and the names must come in the same order as the tasks.
    auto names = unit->actions.Names();
    auto name = names.begin();
    for (CGameObject* t : tasks) entries.push_back({*name++, -1, t});
    // Going downward lets each lower p overwrite the higher one, so the last value written is the
    // lowest. With entries at 1 and 5, the probes 9 to 5 land behind both and leave the second at
    // 5; the probes 4 to 1 land behind the first alone and leave it at 1; the probe at 0 lands
    // ahead of both and changes nothing.
    for (int p = 9; p >= 0; --p) {
        auto* probe = new Probe();
        unit->actions.AddTask(probe, p, "probe", true);
        std::vector<CGameObject*> withProbe = order();
        // Becomes the number of entries ahead of the probe. The search has no bound of its own,
        // since the probe was just added, and with one probe in the list the positions before it
        // match those in entries.
        size_t at = 0;
        while (withProbe[at] != probe) ++at;
        for (size_t i = 0; i < at; ++i) entries[i].priority = p;
        // The probe must go before the next pass, or the next order would hold two probes and its
        // positions would no longer match entries.
        unit->actions.RemoveTask(probe);
    }
    return entries;
}

// "name priority what": Attack, Move, or the cast's magic name, chance, mode and message.
std::string Describe(const Entry& e, const CStatus* owner) {
    // The text is compared whole with the rows of kKinds, so a task tied to the wrong status shows
    // up as "(other)" and an unexpected task type as "?", and either one fails the comparison with
    // a readable difference.
    std::string s = e.name + " " + std::to_string(e.priority) + " ";
    if (auto* a = dynamic_cast<CEnemyAttack*>(e.task)) return s + (a->status == owner ? "Attack" : "Attack(other)");
    if (auto* m = dynamic_cast<CEnemyMove*>(e.task)) return s + (m->status == owner ? "Move" : "Move(other)");
    if (auto* c = dynamic_cast<CEnemyMagic*>(e.task)) {
        // A cast has two links to its unit, its own caster and that of the magic it holds. Both
        // must be the owner, and a cast without magic is reported in the same way instead of being
        // read.
        if (c->caster != owner || !c->magic || c->magic->caster != owner) return s + "Magic(other)";
        // The message is added with its leading space only when there is one, so a silent cast
        // ends at its mode, as in "move 5 転移 100% mode 2".
        return s + c->magic->Descriptor().displayName + " " + std::to_string(c->chance) + "% mode " +
               std::to_string(c->mode) + (c->message.empty() ? "" : " " + c->message);
    }
    return s + "?";
}

// A template, so that each instance has the same function type and can stand in the factory table
// beside a name. It also accepts a class derived from T, as dynamic_cast does.
template <class T>
bool Is(CEnemy* e) {
    return dynamic_cast<T*>(e) != nullptr;
}

// The list shared by the kinds that only strike and walk. It must stay above kKinds, which copies
// it while the file's globals are being initialised in order.
const std::vector<std::string> kAttackMove = {"attack 1 Attack", "move 5 Move"};

// What one kind must look like right after it is placed, before any turn has passed. A new kind
// needs a row here to have its numbers, texts and actions checked.
struct Kind {
    // Used both to place the unit and as the expected kindName of its status.
    const char* name;
    const char* display;
    // hp is also the expected maximum, since a unit starts at full health.
    int hp, power, element;  // kRandom: drawn at Init
    // The file name without folder and extension. It is empty for LeafFairy, whose sheet depends
    // on a draw and is worked out in the test.
    const char* image;
    int cellW, cellH;
    const char* description;
    // In running order and in the wording of Describe; an empty list means that the unit must have
    // no private actions at all.
    std::vector<std::string> actions;
};

// clang-format off
const Kind kKinds[] = {
    {"Nomal", "ノマル", 4, 2, kNoElement, "Nomal", 32, 64, "特筆すべき点無し。", kAttackMove},
    {"ToughGuy", "カタブツ", 10, 5, kNoElement, "ToughGuy", 64, 64, "特筆すべき点無し。,しいて言えば、堅い。", kAttackMove},
    {"FireFairy", "エリフ", 1, 3, kFire, "Flame", 32, 32, "水が弱点。", kAttackMove},
    {"LeafFairy", "フェール", 3, 1, kLeaf, "", 32, 32, "炎に弱い。", kAttackMove},
    {"WaterFairy", "レタ", 2, 1, kWater, "Water", 32, 32, "草が苦手。", kAttackMove},
    {"FireEvil", "炎魔", 2, 15, kFire, "Enma", 64, 48, "爆発的な攻撃力を誇る。", kAttackMove},
    {"FireGod", "ホガミ", 6, 40, kFire, "Firegod", 96, 128, "破壊的な破壊力を誇る。", kAttackMove},
    {"Meteor", "テオル", 2, 2, kFire, "teoru", 64, 64, "3マス前にいるユニットに3の[火]ダメージを与える。",
     {"magic 0 火の玉 100% mode 1 テオルは杖を振りかざした。", "attack 1 Attack", "move 5 Move"}},
    {"Karegi", "カレギ", 1, 2, kLeaf, "Karegi", 48, 64, "時々3マス以内にいるユニットに3の[草]ダメージを与える。",
     {"attack 1 Attack", "magic 2 乱れ花 90% mode 0 カレギは体を揺らした。", "move 5 Move"}},
    {"Pixie", "ピクシー", 3, 2, kLeaf, "Pixie", 64, 72, "時々目の前にいる敵を弱体化する。",
     {"magic 0 悪戯 30% mode 0 ピクシーはイタズラをした。", "attack 1 Attack", "move 5 Move"}},
    {"LeafDrain", "バンシー", 3, 2, kLeaf, "bansy", 64, 64, "2マス以内に響く泣き声を聞くと最大HPの最大値が1下がってしまう。",
     {"magic 0 エナジードレイン 60% mode 0 バンシーは悲痛な泣き声を上げた！", "attack 1 Attack", "move 5 Move"}},
    {"WaterArmy", "ネイビー", 2, 3, kWater, "Nabee", 48, 64, "時々5マス以内の敵に2の[水]ダメージを与える水鉄砲を放つ。",
     {"magic 0 撃ち水 30% mode 0 ネイビーは水鉄砲を打ち上げた。", "attack 1 Attack", "move 5 Move"}},
    {"PoisonSlime", "ソピノ", 6, 1, kWater, "sophino", 64, 64, "目の前にいると時々毒状態にする水を放つ。",
     {"magic 0 毒水 40% mode 0 ソピノは紫色の液体を吐いた！", "attack 1 Attack", "move 5 Move"}},
    {"WaterShinobi", "ミズシノ", 3, 5, kWater, "mizushino", 64, 96,
     "素早く近づき、2マス以内の敵の体力を半分えぐり取る。,また、一撃で倒せる敵にはトドメを刺す。",
     {"attack 1 ハーフスラッシュ 100% mode 0", "move 5 転移 100% mode 2"}},
    {"Shinobi", "風忍", 2, 7, kNoElement, "Kazenin", 96, 32, "疾きこと、風の如し。",
     {"attack 1 Attack", "attack 5 転移 100% mode 2"}},
    {"Changer", "チャジィ", 1, 2, kNoElement, "Chagy", 32, 32, "時々目の前にいるユニットと場所を入れ替わる。",
     {"attack 1 場所入れ替え 30% mode 0 チャジィは呪文を唱えた。", "attack 1 Attack", "move 5 Move"}},
    {"Puncher", "ハラパン", 3, 3, kNoElement, "Puncher", 48, 48,
     "目の前にいる敵を時々おもいっきり殴る。,殴られると3歩まで後ずさってしまう。,その時のダメージは5。",
     {"attack 1 ブン殴り 30% mode 0 ハラパンは大きく振りかぶった。", "attack 1 Attack", "move 5 Move"}},
    {"Tornado", "トルネ", 4, 4, kNoElement, "Tornado", 48, 64, "時々5マスにいるユニットを吹き飛ばす。",
     {"attack 1 吹き飛ばし 15% mode 2 トルネは激しい風を起こした！", "attack 1 Attack", "move 5 Move"}},
    {"SealEnemy", "フーマ", 3, 2, kNoElement, "huuma", 64, 64, "目の前5マス以内にいる敵の魔法を封印する。",
     {"attack 1 魔封じの魔法 15% mode 0 フーマは不思議な舞を踊った！", "attack 1 Attack", "move 5 Move"}},
    {"ElementKiller", "エキラ", 4, 4, kNoElement, "Ekiller", 64, 64,
     "属性を持つ敵に対しては二倍のダメージを与え、,無属性に変えてしまう。",
     {"attack 0 エレメントキラー 100% mode 0", "attack 1 Attack", "move 5 Move"}},
    {"MagicKiller", "マキラ", 4, 3, kNoElement, "Ekiller", 64, 64,
     "魔法を覚えている敵に対しては二倍のダメージを与える。,人間の手によって作られた訓練用のモンスター。",
     {"attack 0 マジックキラー 100% mode 0", "attack 1 Attack", "move 5 Move"}},
    {"Drain", "吸魔", 2, 2, kRandom, "Kyuma", 48, 48, "自分と同属性の攻撃・魔法による,ダメージを受けない。", kAttackMove},
    {"SuperDrain", "ギタイマ", 6, 8, kRandom, "SuperDrain", 64, 64,
     "受けた攻撃・魔法と同じ属性になる。,また、自分と同属性の攻撃・魔法による,ダメージを受けない。", kAttackMove},
    {"Trans", "ラマック", 2, 2, kRandom, "Lamac", 32, 32, "周囲のユニットの属性を自分と同じにする。",
     {"attack 1 Attack", "attack 2 属性転写 20% mode 2 ラマックは周囲に属性をばら撒いた。", "move 5 Move"}},
    {"Weeker", "ジャクマ", 3, 2, kNoElement, "jakuma", 32, 64,
     "受けた攻撃・魔法の属性が苦手な属性になってしまう。,ただし、無属性の攻撃を受けたときは無属性となる。", kAttackMove},
    {"FloorKeeper", "フロアキーパー", 10, 3, kNoElement, "FloorKeeper", 128, 96,
     "この辺の階層に顔が利くもの。,自分では移動しない。,倒すことでレベルが上がる。", {"attack 1 Attack"}},
    {"SuperKeeper", "スーパーキーパー", 30, 5, kNoElement, "SuperKeeper", 128, 96,
     "この辺の階層に幅をきかすもの。,自分では移動しない。,倒すことでレベルが上がる。", {"attack 1 Attack"}},
    {"LastKeeper", "Triumph", 100, 5, kNoElement, "LastKeeper", 128, 96,
     "この塔を治める者。,この者を倒さなければ頂上への扉は開かれない。", {"attack 1 Attack"}},
    {"Beginner_Army", "ハリボテ：ネイビー", 2, 0, kWater, "Nabee", 48, 64, "5マス以内にいるユニットに2の[水]ダメージを与える。",
     {"magic 0 撃ち水 100% mode 0 ハリボテは水鉄砲を撃った。"}},
    {"Beginner_Karegi", "ハリボテ：カレギ", 1, 1, kLeaf, "Karegi", 48, 64, "3マス以内にいるユニットに1の[草]ダメージを与える。",
     {"magic 0 落花 100% mode 0 ハリボテは木の葉を放った。", "attack 3 Attack", "move 5 Move"}},
    {"Beginner_Fire", "ハリボテ：エリフ", 4, 0, kFire, "Flame", 32, 32, "水が弱点・草に耐性アリ。", {}},
    {"Beginner_Leaf", "ハリボテ：フェール", 4, 0, kLeaf, "Leaf", 32, 32, "炎が弱点・水に耐性アリ。", {}},
    {"Beginner_Water", "ハリボテ：レタ", 4, 0, kWater, "Water", 32, 32, "草が弱点・炎に耐性アリ。", {}},
};
// clang-format on

class EnemyRosterTest : public TowerTest {
protected:
    // The base class sets up the tower first; then its enemies are removed, so that the floors the
    // tests use are free and no other enemy takes part in a turn.
    void SetUp() override {
        TowerTest::SetUp();
        RemoveEnemies();
    }
    // The player's plain attack from the action bar.
    void Attack() { ClickButton(200, 30); }
    // Counts lines equal to the whole text, not lines containing it. The window keeps earlier
    // messages, so a test that repeats a scene has to clear the lines in between.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : MessageWindow().lines) n += l == line;
        return n;
    }
};

}  // namespace

// Places each kind alone on the same floor and compares it with its row. Seeding anew for each
// kind makes its draws independent of the rows before it, so rows can be added or moved freely.
TEST_F(EnemyRosterTest, EveryKindsNumbersTextsSheetAndActions) {
    constexpr uint32_t kSeed = 99;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // Must come before Place, because the random kinds draw while they are being placed.
        nullKit->Random().Seed(kSeed);
        CUnitBase* unit = Place(k.name, 15);
        ASSERT_NE(unit, nullptr);
        CStatus* s = unit->status;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->kindName, k.name);
        EXPECT_EQ(s->displayName, k.display);
        EXPECT_EQ(s->description, k.description);
        EXPECT_EQ(s->hp, k.hp);
        EXPECT_EQ(s->maxHp, k.hp);
        EXPECT_EQ(s->power, k.power);
        // The number that the turn checker shows in the enemies' phase.
        EXPECT_EQ(s->actPhase, 1);
        EXPECT_EQ(s->floor, 15);

        // Only the random kinds draw at Init, once each: Rand(3) for the element, Rand(99) for the red leaf.
        bool randomElement = k.element == kRandom;
        bool leafFairy = std::string(k.name) == "LeafFairy";
        std::vector<int> ranges;
        if (randomElement) ranges.push_back(3);
        if (leafFairy) ranges.push_back(99);
        // One more draw at the end acts as a marker. For Drain the ranges are 3 and 1000, for
        // Nomal just 1000; if placing the unit used up a different number of draws, the game's
        // next Rand(1000) would come from another point of the sequence.
        ranges.push_back(1000);
        std::vector<int> expected = Draws(kSeed, ranges);
        EXPECT_EQ(s->element, randomElement ? expected[0] : k.element);
        EXPECT_EQ(nullKit->Random().Rand(1000), expected.back());  // no other draw was made

        ASSERT_NE(unit->sheet, nullptr);
        ASSERT_FALSE(unit->sheet->cells.empty());
        // For the leaf fairy expected[0] is the draw from Rand(99), because its element is fixed
        // and no Rand(3) goes before it.
        std::string image = leafFairy ? (expected[0] == 0 ? "RedLeaf" : "Leaf") : k.image;
        EXPECT_EQ(nullKit->ImagePath(unit->sheet->cells[0]), "data/Enemy/" + image + ".png");
        EXPECT_EQ(unit->sheet->cellWidth, k.cellW);
        EXPECT_EQ(unit->sheet->cellHeight, k.cellH);
        EXPECT_EQ(s->spriteWidth, k.cellW);
        EXPECT_EQ(s->spriteHeight, k.cellH);
        EXPECT_NE(unit->unitDraw, nullptr);
        EXPECT_NE(unit->statusCheck, nullptr);

        std::vector<std::string> actions;
        for (const Entry& e : PrivateList(unit)) actions.push_back(Describe(e, s));
        EXPECT_EQ(actions, k.actions);
        // Frees the floor for the next kind, which is placed on the same one.
        RemoveUnit(unit);
        EXPECT_EQ(UnitAt(15), nullptr);
    }
}

// Plays one full turn per case with the player on floor 3 and a single enemy above her, and checks
// both the order it gave and where it ended. Beginner_Army shows the edge of a range: on floor 8
// it is five floors away and shoots, on floor 9 it is six away and, having no walk, does nothing.
TEST_F(EnemyRosterTest, FirstTurnFollowsTheOrderOfTheActions) {
    // Only kinds whose first choice is certain: casts of chance 100, attacks, walks, nothing.
    struct Case {
        const char* kind;
        int floor;
        const char* did;  // the first order the enemy gave in its phase, or ""
        int floorAfter;
    };
    const Case cases[] = {
        {"Meteor", 6, "magic", 6},         // exactly at the fire ball's range
        {"Meteor", 5, "move", 4},          // nearer than the range: it walks
        {"Karegi", 4, "attack", 4},        // its attack comes before its leaves
        {"ElementKiller", 4, "magic", 4},  // its killer comes before its attack
        {"MagicKiller", 4, "magic", 4},    {"ElementKiller", 7, "move", 6},
        {"FloorKeeper", 4, "attack", 4},   {"SuperKeeper", 6, "", 6},    // keepers never walk
        {"LastKeeper", 6, "", 6},          {"Beginner_Fire", 4, "", 4},  // never act
        {"Beginner_Leaf", 4, "", 4},       {"Beginner_Water", 4, "", 4},
        {"Beginner_Army", 8, "magic", 8},  // shoots within five floors, never walks
        {"Beginner_Army", 9, "", 9},       {"Beginner_Karegi", 6, "magic", 6},
        {"Beginner_Karegi", 7, "move", 6}, {"Shinobi", 4, "attack", 4},
        {"Shinobi", 9, "magic", 6},       // no attack: a warp of three floors toward ruz
        {"Shinobi", 6, "magic", 6},       // the warp would land on ruz: it stays
        {"WaterShinobi", 9, "magic", 6},  // out of its slash's reach: the warp
        {"WaterShinobi", 12, "magic", 9},  {"Nomal", 6, "move", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " on " + std::to_string(c.floor));
        // The same player serves all the cases, so health, element, conditions and direction are
        // set again each time; otherwise a blow or a weakening from one enemy would carry over to
        // the next.
        CStatus* s = player->status;
        s->maxHp = s->hp = 100;
        s->element = kNoElement;
        s->conditions = {};
        s->direction = 1;  // her own attack goes to the empty floor below
        CUnitBase* enemy = Place(c.kind, c.floor);
        ASSERT_NE(enemy, nullptr);
        UntilPlayerTurn();
        // Spends the player's turn, which is what lets the enemies' phase begin.
        Attack();
        std::string did;
        bool enemyPhase = false;
        // Phase 0 alone cannot end the loop, since the turn also starts in it; the enemies' phase
        // must have been seen first. The limit of 400 frames turns a turn that hangs into a failed
        // check instead of an endless run.
        for (int i = 0; i < 400 && !(enemyPhase && TurnChecker().turnPhase == 0); ++i) {
            Frame();
            enemyPhase = enemyPhase || TurnChecker().turnPhase == 1;
            // An order is in the main list only for a while, so the list is looked at after every
            // frame and the first order found is kept.
            if (enemyPhase && did.empty())
                for (const char* order : {"magic", "attack", "move"})
                    if (MainTaskList().FindTask(order)) did = order;
        }
        // Lets the turn finish before floors are compared, so that a walk or a warp has reached
        // its goal.
        UntilPlayerTurn();
        EXPECT_EQ(did, c.did);
        ASSERT_EQ(UnitAt(c.floorAfter), enemy);
        EXPECT_EQ(s->floor, CTestTowerInit::kPlayerFloor);
        RemoveUnit(enemy);
        UntilPlayerTurn();
    }
}

// From three floors away the plain attack is out of reach, so the turn can only end in the 30%
// swap or in a step closer. Which of them happens depends on the draws, so the test repeats the
// turn with 16 seeds and accepts either result each time.
TEST_F(EnemyRosterTest, ChangerThreeFloorsAwaySwapsOrWalksButNeverAttacks) {
    CStatus* s = player->status;
    s->maxHp = s->hp = 100;
    std::set<std::string> outcomes;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        nullKit->Random().Seed(seed);
        s->direction = 1;
        CUnitBase* changer = Place("Changer", 6);
        ASSERT_NE(changer, nullptr);
        UntilPlayerTurn();
        Attack();
        UntilPlayerTurn();
        // Health is set once before the loop and not restored, so a hit under one seed would also
        // fail the passes after it.
        EXPECT_EQ(s->hp, 100);  // never hit
        // After a swap the two have traded floors, the player on 6 and the changer on 3. Without
        // one she is still on 3 and the changer has walked from 6 to 5.
        if (s->floor == 6) {
            EXPECT_EQ(UnitAt(3), changer);
            EXPECT_TRUE(std::find(MessageWindow().lines.begin(), MessageWindow().lines.end(),
                                  "チャジィは呪文を唱えた。") != MessageWindow().lines.end());
            outcomes.insert("swap");
            // Puts her back by hand, as the next pass places its changer on floor 6 and counts on
            // the same distance.
            s->floor = CTestTowerInit::kPlayerFloor;
        } else {
            EXPECT_EQ(s->floor, CTestTowerInit::kPlayerFloor);
            EXPECT_EQ(UnitAt(5), changer);
            outcomes.insert("walk");
        }
        // Without this, the spell's message from an earlier swap would satisfy the search in a
        // later pass.
        MessageWindow().lines.clear();
        RemoveUnit(changer);
    }
    // Both results must have come up, or one of the branches above would have gone unchecked.
    EXPECT_EQ(outcomes, (std::set<std::string>{"swap", "walk"}));
}

TEST_F(EnemyRosterTest, RandomElementsAndTheRedLeafFairyFollowTheSeed) {
    for (const char* kind : {"Drain", "SuperDrain", "Trans"}) {
        std::set<int> seen;
        // Forty seeds are enough for each of the four elements to appear, which the set checks
        // after the loop; a kind stuck on one element would fail there.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            nullKit->Random().Seed(seed);
            CUnitBase* unit = Place(kind, 10);
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->status->element, Draws(seed, {3})[0]) << kind << " seed " << seed;
            seen.insert(unit->status->element);
            RemoveUnit(unit);
        }
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3})) << kind;
    }

    // Red only when the draw of 0..99 is 0; every other draw, 1 included, gives the green sheet.
    std::map<int, uint32_t> seedFor;
    // Looks for seeds whose first draw is 0, 1 or 99: the one red value, its neighbour and the top
    // of the range. emplace keeps the first seed found for a value and ignores later ones, and the
    // loop stops once all three are known.
    for (uint32_t seed = 0; seed < 100000 && seedFor.size() < 3; ++seed) {
        int r = Draws(seed, {99})[0];
        if (r == 0 || r == 1 || r == 99) seedFor.emplace(r, seed);
    }
    // If a value had not been found, the loop below would just check fewer draws without failing.
    ASSERT_EQ(seedFor.size(), 3u);
    for (auto [r, seed] : seedFor) {
        nullKit->Random().Seed(seed);
        CUnitBase* fairy = Place("LeafFairy", 10);
        ASSERT_NE(fairy, nullptr);
        EXPECT_EQ(nullKit->ImagePath(fairy->sheet->cells[0]), r == 0 ? "data/Enemy/RedLeaf.png" : "data/Enemy/Leaf.png")
            << "draw " << r;
        // The red sheet changes the look alone; the element stays leaf.
        EXPECT_EQ(fairy->status->element, kLeaf);
        RemoveUnit(fairy);
    }
}

// Calls ApplyElement directly, without turns or health, so the numbers are those of the element
// rule alone. In the rows a weakness doubles the amount, as 4 to 8, a resisted 3 becomes 2, and an
// ignored blow becomes 0 with kUnrelated.
TEST_F(EnemyRosterTest, DrainsAndWeekerApplyElementOverrides) {
    struct Hit {
        // element and amount go in; the other three are the expected results.
        int element, amount, damage, affinity, elementAfter;
    };
    struct Case {
        const char* kind;
        int element;
        // Run in order on one unit, each starting from the element the last one left. A weeker of
        // no element takes 4 from water and turns to fire, so the same water blow then does 8.
        std::vector<Hit> hits;
    };
    const Case cases[] = {
        // A drain shrugs off its own element (none included) and is otherwise an ordinary unit.
        {"Drain", kNoElement, {{kNoElement, 3, 0, kUnrelated, kNoElement}, {kFire, 3, 3, kNeutral, kNoElement}}},
        {"Drain",
         kWater,
         {{kWater, 5, 0, kUnrelated, kWater}, {kLeaf, 2, 4, kWeakTo, kWater}, {kFire, 3, 2, kResisted, kWater}}},
        // The super drain takes on every element that hurt it, none included.
        {"SuperDrain",
         kWater,
         {{kLeaf, 3, 6, kWeakTo, kLeaf},
          {kLeaf, 3, 0, kUnrelated, kLeaf},
          {kFire, 3, 6, kWeakTo, kFire},
          {kNoElement, 4, 4, kNeutral, kNoElement},
          {kNoElement, 4, 0, kUnrelated, kNoElement},
          {kWater, 2, 2, kNeutral, kWater}}},
        // The weeker is hit by its current element, then turns weak to the blow's.
        {"Weeker",
         kNoElement,
         {{kWater, 4, 4, kNeutral, kFire},
          {kWater, 4, 8, kWeakTo, kFire},
          {kFire, 3, 3, kNeutral, kLeaf},
          {kLeaf, 3, 3, kNeutral, kWater},
          {kFire, 3, 2, kResisted, kLeaf},
          {kNoElement, 5, 5, kNeutral, kNoElement}}},
        // An ordinary kind keeps its element.
        {"Nomal", kWater, {{kLeaf, 2, 4, kWeakTo, kWater}, {kWater, 2, 2, kNeutral, kWater}}},
    };
    for (const Case& c : cases) {
        CUnitBase* unit = Place(c.kind, 10);
        ASSERT_NE(unit, nullptr);
        // Set by hand, because the drains would otherwise start with whatever element they drew.
        unit->status->element = c.element;
        int step = 0;
        for (const Hit& h : c.hits) {
            SCOPED_TRACE(std::string(c.kind) + " from " + std::to_string(c.element) + ", hit " +
                         std::to_string(step++));
            // ApplyElement changes the amount it is given, so it gets a copy and the table stays
            // as it is.
            int amount = h.amount;
            EXPECT_EQ(unit->ApplyElement(amount, h.element), h.affinity);
            EXPECT_EQ(amount, h.damage);
            EXPECT_EQ(unit->status->element, h.elementAfter);
        }
        RemoveUnit(unit);
    }
}

// The same rule in real turns, where the messages and the health must agree with it. The drain
// stands next to the player, on floor 4.
TEST_F(EnemyRosterTest, DrainOfNoElementIgnoresThePlainAttackButNotFire) {
    CStatus* s = player->status;
    ASSERT_EQ(s->element, kNoElement);
    CUnitBase* drain = Place("Drain", 4);
    ASSERT_NE(drain, nullptr);
    drain->status->element = kNoElement;
    // Enough health for her to survive the drain's own blows during the two turns.
    s->maxHp = s->hp = 50;
    UntilPlayerTurn();
    Attack();
    UntilPlayerTurn();
    // 2 is the drain's full health, so the plain attack took nothing.
    EXPECT_EQ(drain->status->hp, 2);
    EXPECT_EQ(Count("吸魔はダメージを受けなかった。"), 1);

    // The fire fist from the bar's first slot.
    const int slot = 180 + 62 + 24;
    // Pointing, pressing and letting go each get a frame, so the bar sees the pointer over the
    // slot first and then a full click.
    Point(slot, 30);
    Frame();
    Point(slot, 30, true);
    Frame();
    Point(slot, 30);
    Frame();
    UntilPlayerTurn();
    // The message gives the whole damage of 3, though the drain had only 2 health left.
    EXPECT_EQ(Count("吸魔は3のダメージを受けた。"), 1);
    EXPECT_EQ(Count("吸魔は倒れた。"), 1);
    EXPECT_EQ(UnitAt(4), nullptr);
}

// Separates what a keeper's end brings. The floor and super keepers raise the level even when
// removed alive, while the gallery flags need a kill in tower kind 0; the last keeper gives its
// message but no level.
TEST_F(EnemyRosterTest, KeepersFallWithLevelUpGalleryFlagsAndMessage) {
    struct Case {
        const char* kind;
        const char* display;
        int towerKind;
        bool killed;  // else taken off the tower alive
        bool levelUp;
        // Gallery materials expected to be unlocked, in ascending order, because they are
        // collected by counting upward.
        std::vector<int> flags;
    };
    const Case cases[] = {
        {"FloorKeeper", "フロアキーパー", 0, true, true, {22, 25, 28}},
        {"SuperKeeper", "スーパーキーパー", 0, true, true, {23, 26, 29}},
        {"FloorKeeper", "フロアキーパー", 1, true, true, {}},
        {"SuperKeeper", "スーパーキーパー", 0, false, true, {}},
        {"LastKeeper", "Triumph", 0, true, false, {}},
    };
    const std::string galleryFile = SavePath("gallery.sav");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " tower " + std::to_string(c.towerKind) +
                     (c.killed ? " killed" : " removed"));
        // Both the record in memory and its file are emptied, so that flags from one keeper cannot
        // pass for those of the next.
        Gallery().record.fill(0);
        std::filesystem::remove(galleryFile);
        MessageWindow().lines.clear();
        Tower()->towerKind = c.towerKind;
        CStatus* s = player->status;
        // Known starting values for the level-up, which adds 1 power and 15 maximum health: 1
        // becomes 2 and 20 becomes 35.
        s->maxHp = s->hp = 20;
        s->power = 1;
        s->direction = 0;

        CUnitBase* keeper = Place(c.kind, 4);
        ASSERT_NE(keeper, nullptr);
        if (c.killed) {
            // With 1 health left, a single blow of power 1 is enough, so the kill takes one turn.
            keeper->status->hp = 1;
            UntilPlayerTurn();
            Attack();
            UntilPlayerTurn();
            EXPECT_EQ(Count(std::string(c.display) + "は倒れた。"), 1);
        } else {
            RemoveUnit(keeper);
            // No turn is played here, so a few frames are run before the results are checked.
            Frame(3);
        }
        EXPECT_EQ(UnitAt(4), nullptr);
        EXPECT_EQ(Count("ruzのレベルが上がった。"), c.levelUp ? 1 : 0);
        EXPECT_EQ(s->power, c.levelUp ? 2 : 1);
        EXPECT_EQ(s->maxHp, c.levelUp ? 35 : 20);
        EXPECT_EQ(Count("頂上への扉が開かれた……！"), std::string(c.kind) == "LastKeeper" ? 1 : 0);
        std::vector<int> flags;
        for (int i = 0; i < CGallery::kMaterials; ++i)
            if (Gallery().Unlocked(i)) flags.push_back(i);
        EXPECT_EQ(flags, c.flags);
        // The file was deleted at the start of the case, so empty content means that nothing was
        // saved, and a full one must have been written by this keeper's fall.
        std::string saved = testing_support::ReadAll(galleryFile);
        if (c.flags.empty()) {
            EXPECT_TRUE(saved.empty());
        } else {
            ASSERT_EQ(saved.size(), CGallery::kBytes);
            for (int f : c.flags) EXPECT_EQ(saved[CGallery::kFlagsAt + f], 1) << f;
        }
        // Brings the game back to the player's turn before the next case changes her values and
        // places another keeper.
        UntilPlayerTurn();
    }

    // A second floor keeper in the main tower still raises the level but unlocks nothing new,
    // so the gallery file is not written again.
    Tower()->towerKind = 0;
    player->status->power = 1;
    // The cases above end with an empty record, so the three flags are set here first.
    ASSERT_TRUE(Gallery().Unlock(25) && Gallery().Unlock(28) && Gallery().Unlock(22));
    // Removed only after the unlocking, so that if the file exists at the end it can only have
    // been written by the keeper's fall.
    std::filesystem::remove(galleryFile);
    CUnitBase* keeper = Place("FloorKeeper", 4);
    ASSERT_NE(keeper, nullptr);
    keeper->status->hp = 1;
    player->status->direction = 0;
    UntilPlayerTurn();
    Attack();
    UntilPlayerTurn();
    EXPECT_EQ(UnitAt(4), nullptr);
    EXPECT_EQ(player->status->power, 2);
    EXPECT_FALSE(std::filesystem::exists(galleryFile));
}

// Covers the factory by itself, without a tower. The names include Stone, Zako and Zakest, which
// have no row in kKinds, so this is where their classes are checked.
TEST_F(EnemyRosterTest, FactoryMakesEveryKindByItsExactName) {
    using Check = bool (*)(CEnemy*);
    const std::vector<std::pair<std::string, Check>> names = {
        {"Stone", Is<CStone>},
        {"FloorKeeper", Is<CFloorKeeper>},
        {"SuperKeeper", Is<CSuperKeeper>},
        {"LastKeeper", Is<CLastKeeper>},
        {"Zako", Is<CZako>},
        {"ToughGuy", Is<CToughGuy>},
        {"Zakest", Is<CZakest>},
        {"Drain", Is<CDrain>},
        {"Nomal", Is<CNomal>},
        {"Tornado", Is<CTornado>},
        {"SuperDrain", Is<CSuperDrain>},
        {"Shinobi", Is<CShinobi>},
        {"Trans", Is<CTrans>},
        {"Weeker", Is<CWeeker>},
        {"SealEnemy", Is<CSealEnemy>},
        {"ElementKiller", Is<CElementKiller>},
        {"Puncher", Is<CPuncher>},
        {"Changer", Is<CChanger>},
        {"FireFairy", Is<CFireFairy>},
        {"FireEvil", Is<CFireEvil>},
        {"FireGod", Is<CFireGod>},
        {"Meteor", Is<CMeteor>},
        {"WaterFairy", Is<CWaterFairy>},
        {"PoisonSlime", Is<CPoisonSlime>},
        {"WaterArmy", Is<CWaterArmy>},
        {"WaterShinobi", Is<CWaterShinobi>},
        {"LeafFairy", Is<CLeafFairy>},
        {"Karegi", Is<CKaregi>},
        {"LeafDrain", Is<CLeafDrain>},
        {"Pixie", Is<CPixie>},
        {"Beginner_Karegi", Is<CBeginner_Karegi>},
        {"Beginner_Leaf", Is<CBeginner_Leaf>},
        {"Beginner_Water", Is<CBeginner_Water>},
        {"Beginner_Fire", Is<CBeginner_Fire>},
        {"Beginner_Army", Is<CBeginner_Army>},
        {"MagicKiller", Is<CMagicKiller>},
    };
    // Guards the table: a row lost in an edit would otherwise just leave a kind untested.
    ASSERT_EQ(names.size(), 36u);
    for (const auto& [name, isKind] : names) {
        // Each enemy made here belongs to the test, as it is not put on a tower, and is deleted at
        // the end of the pass.
        CEnemy* e = CreateEnemy(name);
        if (name == "Stone" && !e) continue;  // the statue comes with its magic
        ASSERT_NE(e, nullptr) << name;
        EXPECT_TRUE(isKind(e)) << name << " made a " << typeid(*e).name();
        EXPECT_EQ(e->status, nullptr) << name;  // an empty shell until placed
        delete e;
    }
    // Near misses in case, spelling, a trailing space or the class prefix must give null, so a
    // mistyped name is not taken for a similar kind.
    for (const char* wrong : {"nomal", "Normal", "Beginner_army", "Floorkeeper", "Stone ", "CZako"})
        EXPECT_EQ(CreateEnemy(wrong), nullptr) << wrong;
}
