// The game's content: the main tower's tables, the beginner towers (each
// replayed through the battle with the winning sequence kept in its source)
// and the gallery's materials.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Fixture.h"
#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "platform/Cp932.h"
#include "screens/BeginnerTowerInit.h"
#include "ui/MessageWindow.h"

namespace {

// Towers are numbered from 1, so the loops below run n from 1 to 25 inclusive.
constexpr int kBeginnerTowers = 25;
constexpr int kMaterials = 31;

// A failed read is reported against the path, but the function still returns, so callers check the
// line count before they index into the result.
std::vector<std::string> DataLines(const std::string& path, size_t maxBytes = 1024) {
    std::vector<std::string> lines;
    EXPECT_TRUE(datafiles::ReadLines(path, maxBytes, lines)) << path;
    return lines;
}

// Empty cells are dropped, so "Zako,,Zakest," gives two names, and a line of nothing but commas
// gives none. Spaces around a cell are kept; ParseSolution trims its own.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ','))
        if (!cell.empty()) cells.push_back(cell);
    return cells;
}

bool KnownEnemy(const std::string& name) {
    CEnemy* e = CreateEnemy(name);
    // Deleting null does nothing, so an unknown name needs no branch of its own.
    delete e;
    return e != nullptr;
}

bool KnownMagic(const std::string& name) {
    CMagic* m = CreateMagic(name, nullptr);
    delete m;
    return m != nullptr;
}

// The regular kinds: every kind but the keepers, the training dummies and the statue.
const std::vector<std::string> kRegularKinds = {
    "Zako",          "Zakest",       "Nomal",   "ToughGuy",   "FireFairy", "LeafFairy", "WaterFairy",
    "FireEvil",      "FireGod",      "Meteor",  "Karegi",     "Pixie",     "LeafDrain", "WaterArmy",
    "PoisonSlime",   "WaterShinobi", "Shinobi", "Changer",    "Puncher",   "Tornado",   "SealEnemy",
    "ElementKiller", "MagicKiller",  "Drain",   "SuperDrain", "Trans",     "Weeker"};

// The source of beginner tower n: its "key: value" lines up to the sign.
std::map<std::string, std::string> BeginnerSource(int n) {
    // A file that cannot be opened yields an empty map, because the first getline fails. The
    // climbing test catches that when it asks for "solution".
    std::ifstream in(std::string(HIRYO_SOURCE_DIR) + "/assets/beginner/towers/" + std::to_string(n) + ".txt");
    std::map<std::string, std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon);
        // The reading must stop here: the sign's own text may hold colons, and those lines would
        // otherwise be stored as keys.
        if (key == "sign") break;
        size_t v = line.find_first_not_of(' ', colon + 1);
        // A key with nothing after its colon is stored with an empty value, so count() still finds
        // it. A repeated key keeps its last value.
        keys[key] = v == std::string::npos ? "" : line.substr(v);
    }
    return keys;
}

// One step for Do. The slot counts from 0 and matters to cast and forget alone.
struct Action {
    std::string verb;  // walk, turn, attack, cast, forget
    int slot = 0;
};

// "walk*3, attack, cast 1" -> the actions one by one.
std::vector<Action> ParseSolution(const std::string& text) {
    std::vector<Action> actions;
    for (std::string item : Cells(text)) {
        // Cells splits at the commas and leaves the space after them, so both ends are trimmed
        // before the item is read.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        int times = 1;
        // "walk*3" becomes times 3 and item "walk", which adds three actions; "cast 1*2" casts
        // slot 1 twice. A count that is not a number reads as 0 and adds nothing.
        if (size_t star = item.find('*'); star != std::string::npos) {
            times = std::atoi(item.c_str() + star + 1);
            item = item.substr(0, star);
        }
        Action a;
        std::stringstream words(item);
        // An item without a number, such as "attack", leaves the slot at 0.
        words >> a.verb >> a.slot;
        for (int i = 0; i < times; ++i) actions.push_back(a);
    }
    return actions;
}

}  // namespace

TEST(ContentTables, MainTowerTablesNameOnlyKnownKindsAndMagicsOnEveryFloor) {
    // The plain TESTs have no fixture, so they set the data roots themselves before the first
    // read.
    datafiles::SetRoots(datafiles::DefaultRoots());
    const struct {
        const char* file;
        bool enemies;
    } tables[] = {{"enemy.csv", true}, {"Normal.csv", false}, {"Fire.csv", false},
                  {"Leaf.csv", false}, {"Water.csv", false},  {"Rare.csv", false}};
    std::set<std::string> spawned;
    for (const auto& t : tables) {
        SCOPED_TRACE(t.file);
        auto lines = DataLines(std::string("data/distribution/Tower1/") + t.file);
        // Line i describes floor i + 1, so the table needs exactly one line per floor. A wrong
        // count ends the whole test here, and the later tables are not looked at.
        ASSERT_EQ(lines.size(), 100u);
        for (size_t floor = 0; floor < lines.size(); ++floor) {
            auto names = Cells(lines[floor]);
            EXPECT_FALSE(names.empty()) << "floor " << floor + 1;
            for (const auto& name : names) {
                EXPECT_TRUE(t.enemies ? KnownEnemy(name) : KnownMagic(name)) << name << " on floor " << floor + 1;
                if (t.enemies) {
                    // Together with the final loop this holds the table and kRegularKinds to the
                    // same set: a kind added to one must be added to the other.
                    EXPECT_NE(std::find(kRegularKinds.begin(), kRegularKinds.end(), name), kRegularKinds.end())
                        << name << " is not a kind that roams the tower (floor " << floor + 1 << ")";
                    spawned.insert(name);
                }
            }
        }
    }
    for (const auto& kind : kRegularKinds) EXPECT_TRUE(spawned.count(kind)) << kind << " never appears";
}

// Fire.csv, Leaf.csv and Water.csv teach only magics of their own element (codes 1, 2, 3).
TEST(ContentTables, ElementTablesHoldOnlyTheirElement) {
    datafiles::SetRoots(datafiles::DefaultRoots());
    const char* files[] = {"Fire.csv", "Leaf.csv", "Water.csv"};
    // The element code picks its file, so the order of the files array matters: code 1 is
    // Fire.csv, code 3 is Water.csv.
    for (int element = 1; element <= 3; ++element) {
        SCOPED_TRACE(files[element - 1]);
        auto lines = DataLines(std::string("data/distribution/Tower1/") + files[element - 1]);
        for (size_t floor = 0; floor < lines.size(); ++floor)
            for (const auto& name : Cells(lines[floor])) {
                CMagic* m = CreateMagic(name, nullptr);
                // This has to be an ASSERT, since the next line reads through the pointer.
                ASSERT_NE(m, nullptr) << name;
                EXPECT_EQ(m->element, element) << name << " on floor " << floor + 1;
                delete m;
            }
    }
}

TEST(ContentTables, TheDangerousKindsWaitForTheLastThirtyFloors) {
    datafiles::SetRoots(datafiles::DefaultRoots());
    auto lines = DataLines("data/distribution/Tower1/enemy.csv");
    ASSERT_EQ(lines.size(), 100u);
    // Indices 0 to 69 are floors 1 to 70, so the four kinds named here may first appear on floor
    // 71.
    for (size_t floor = 0; floor < 70; ++floor)
        for (const auto& name : Cells(lines[floor]))
            EXPECT_TRUE(name != "FireEvil" && name != "FireGod" && name != "SuperDrain" && name != "WaterShinobi")
                << name << " on floor " << floor + 1;
    for (size_t floor = 0; floor < 5; ++floor)
        for (const auto& name : Cells(lines[floor]))
            EXPECT_TRUE(name == "Zako" || name == "Zakest") << name << " on floor " << floor + 1;
}

// Plays a beginner tower through the pointer, as a person would. Climb builds the tower, then
// alternates UntilPlayerTurn and Do for each action, and finally judges where she stands.
class BeginnerContent : public GameTest {
protected:
    // She is recognised by an actPhase of 0, not by her kind name. Null when no unit has it.
    CUnitBase* Player() {
        for (CUnitBase* u : Units())
            if (u->status && u->status->actPhase == 0) return u;
        return nullptr;
    }
    bool Over() { return TurnChecker().battleOver != 0; }
    // Frames until her next turn with nothing frozen or queued; false when none comes.
    bool UntilPlayerTurn(CUnitBase* player) {
        Point(900, 300);
        CTaskList& tasks = MainTaskList();
        // The state is tested before a frame is run, so a turn that is already open costs no
        // frames. The limit of 2000 keeps a stuck battle from hanging the test.
        for (int i = 0; i < 2000; ++i) {
            if (player->status->hp <= 0 || Over()) return false;
            if (TurnChecker().turnPhase == 0 && player->status->acted == 0 && tasks.freezeFrames == 0 &&
                TurnChecker().inputWait == 0 && !tasks.FindTask("attack") && !tasks.FindTask("move") &&
                !tasks.FindTask("magicmove") && !tasks.FindTask("magic") && !tasks.FindTask("dead"))
                return true;
            Frame();
        }
        return false;
    }
    // The middle of magic slot i on the bar: slot 0 is at 266, slot 1 at 316.
    static int SlotX(int i) { return 180 + 62 + 50 * i + 24; }
    void Do(const Action& a) {
        if (a.verb == "walk") {
            // The press needs a frame of its own before the release; with both in one frame the
            // game would see no button down.
            Point(600, 300, true);
            Frame();
            Point(600, 300);
            Frame();
        } else if (a.verb == "turn") {
            Point(600, 300, false, true);
            Frame();
            Point(600, 300);
            Frame();
        } else if (a.verb == "attack") {
            Click(200, 30);
        } else if (a.verb == "cast") {
            Click(SlotX(a.slot), 30);
        } else if (a.verb == "forget") {
            Click(SlotX(a.slot), 30, true);
        } else {
            ADD_FAILURE() << "unknown action " << a.verb;
        }
    }
    // Climbs tower n with the actions; true when she stands on the top floor alive.
    bool Climb(int n, const std::vector<Action>& actions, std::string& log) {
        // One test climbs many towers in a row, so what the last climb left must be cleared first.
        ResetGameState();
        if (!StartMainTaskList()) return false;
        MessageWindow().visible = false;
        MainTaskList().AddTask(new CBeginnerTowerInit(n), 4, "towerOn", true);
        // The init task needs these frames to put up the tower and its units; the lookups below
        // depend on both.
        Frame(2);
        auto* tower = static_cast<CTower*>(MainTaskList().GetObject("tower"));
        CUnitBase* player = Player();
        if (!tower || !player) {
            log = "no tower or no player";
            return false;
        }
        MessageWindow().visible = false;
        size_t step = 0;
        for (const Action& a : actions) {
            // When no further turn comes, because she died, the battle ended or the wait ran out,
            // the remaining actions are skipped and the log shows a step count below the total.
            if (!UntilPlayerTurn(player)) break;
            Do(a);
            ++step;
        }
        Point(900, 300);
        // The last action still has to play out, so up to 400 more frames run, fewer once the
        // battle is over.
        for (int i = 0; i < 400 && !Over(); ++i) Frame();
        std::ostringstream out;
        out << "after " << step << " of " << actions.size() << " actions: floor " << player->status->floor << " of "
            << tower->floorCount << ", hp " << player->status->hp;
        for (CUnitBase* u : Units())
            if (u != player) out << "; " << u->status->kindName << "@" << u->status->floor << " hp " << u->status->hp;
        log = out.str();
        // The end of the battle alone is not a win: she must be alive, on the top floor, and
        // LastKeeper must be gone.
        return player->status->hp > 0 && player->status->floor == tower->floorCount && !FindByKind("LastKeeper");
    }
};

TEST_F(BeginnerContent, EveryStageParsesWithItsPlayerAndUnitsInsideTheTower) {
    for (int n = 1; n <= kBeginnerTowers; ++n) {
        SCOPED_TRACE("beginner tower " + std::to_string(n));
        auto stage = DataLines(BeginnerStagePath(n), 256);
        ASSERT_GE(stage.size(), 4u);
        // The second line holds, in order, the floors, hit points, power, start floor and slot
        // count.
        auto v = ParseStageNumbers(stage[1]);
        const int floors = v[0], start = v[3];
        EXPECT_GE(floors, 3);
        EXPECT_GE(v[1], 1) << "hit points";
        EXPECT_GE(v[2], 1) << "power";
        EXPECT_TRUE(start >= 1 && start < floors) << "start floor " << start;
        // A slot count of 0 stands for 8.
        const int slots = v[4] == 0 ? 8 : v[4];
        EXPECT_TRUE(slots >= 1 && slots <= CMagicPool::kMaxSlots);
        auto magics = Cells(stage[2]);
        EXPECT_LE(static_cast<int>(magics.size()), slots);
        for (const auto& m : magics) EXPECT_TRUE(KnownMagic(m)) << m;
        // Her start floor is entered first, so a unit placed on it fails as taken twice.
        std::set<int> taken{start};
        // Units begin at the fifth line, one "kind,floor" each; a stage of four lines has none. A
        // floor that is not a number reads as 0 and fails the range check.
        for (size_t i = 4; i < stage.size(); ++i) {
            auto cells = Cells(stage[i]);
            ASSERT_EQ(cells.size(), 2u) << stage[i];
            int floor = std::atoi(cells[1].c_str());
            EXPECT_TRUE(KnownEnemy(cells[0])) << cells[0];
            EXPECT_NE(cells[0], "LastKeeper");
            EXPECT_TRUE(floor >= 1 && floor <= floors) << stage[i];
            EXPECT_TRUE(taken.insert(floor).second) << "floor " << floor << " taken twice";
        }
        auto sign = DataLines(BeginnerSignPath(n), 256);
        ASSERT_GE(sign.size(), 2u);
        EXPECT_LE(sign.size(), 14u) << "a title and at most 13 lines fit the select screen's board";
        EXPECT_FALSE(sign[0].empty()) << "a title";
        // The width is measured in CP932 bytes, where a full-width character takes two, so 36
        // bytes hold 18 of them. UTF-8 sizes would not match the columns.
        for (const auto& line : sign) EXPECT_LE(cp932::FromUtf8(line).size(), 36u) << line;
    }
}

TEST_F(BeginnerContent, EachTowerIsClimbedByItsWinningSequence) {
    for (int n = 1; n <= kBeginnerTowers; ++n) {
        SCOPED_TRACE("beginner tower " + std::to_string(n));
        auto source = BeginnerSource(n);
        // A missing solution stops the test at this tower, while a failed climb is recorded and
        // the next tower is still tried.
        ASSERT_TRUE(source.count("solution")) << "no solution in the source";
        auto actions = ParseSolution(source["solution"]);
        ASSERT_FALSE(actions.empty());
        std::string log;
        EXPECT_TRUE(Climb(n, actions, log)) << log;
    }
}

// A tower that keeps a mistake (skipping the rule it teaches) must not be climbed that way.
TEST_F(BeginnerContent, TheMistakesKeptInTheSourcesFail) {
    int mistakes = 0;
    for (int n = 1; n <= kBeginnerTowers; ++n) {
        auto source = BeginnerSource(n);
        if (!source.count("mistake")) continue;
        SCOPED_TRACE("beginner tower " + std::to_string(n));
        ++mistakes;
        std::string log;
        EXPECT_FALSE(Climb(n, ParseSolution(source["mistake"]), log)) << log;
    }
    // Towers without a mistake are skipped, so this floor keeps the test from passing with next to
    // nothing played.
    EXPECT_GE(mistakes, 10);
}

TEST_F(BeginnerContent, NoTowerIsClimbedByWalkingAlone) {
    for (int n = 1; n <= kBeginnerTowers; ++n) {
        SCOPED_TRACE("beginner tower " + std::to_string(n));
        std::string log;
        // Sixty walks, with no turn, attack or magic: a tower climbed this way would teach
        // nothing.
        EXPECT_FALSE(Climb(n, std::vector<Action>(60, Action{"walk"}), log)) << log;
    }
}

TEST(ContentGallery, ThirtyOneMaterialsWhoseKeysAllResolve) {
    datafiles::SetRoots(datafiles::DefaultRoots());
    auto lines = DataLines("data/gallery/GalleryName.txt", 256);
    // A material takes four lines, 124 in all: material i starts at line index 4 * i, and the
    // fourth line is its key.
    ASSERT_EQ(lines.size(), 4u * kMaterials);
    std::set<std::string> keys;
    for (int i = 0; i < kMaterials; ++i) {
        SCOPED_TRACE("material " + std::to_string(i));
        for (int k = 0; k < 3; ++k) EXPECT_FALSE(lines[4 * i + k].empty());
        const std::string& key = lines[4 * i + 3];
        ASSERT_FALSE(key.empty());
        EXPECT_TRUE(keys.insert(key).second) << key << " twice";
        // The key becomes a file name below, hence letters and digits alone. The cast matters
        // because isalnum is undefined for negative char values.
        EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c));
        })) << key;
        // These two keys have no page of text to measure.
        if (key == "Record" || key == "Ending") continue;
        auto text = DataLines("data/gallery/" + key + ".txt");
        // The reading window shows one page of 25 lines and does not scroll.
        EXPECT_GE(text.size(), 15u) << key << " is shorter than a page";
        EXPECT_LE(text.size(), 25u) << key << " runs off the page";
    }
    // The statistics and the ending replay are the materials of the first climb and of the ending.
    EXPECT_EQ(lines[4 * 3 + 3], "Ending");
    // Positions count from 0, so material 20 has its key at index 83. Reordering the list breaks
    // this check and the one above.
    EXPECT_EQ(lines[4 * 20 + 3], "Record");
}
