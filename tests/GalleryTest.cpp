#include <filesystem>
#include <set>
#include <sstream>

#include "Fixture.h"
#include "kernel/Timer.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"

using testing_support::ReadAll;

namespace {

// The counters and beginner progress one frame of the gallery sees.
struct Progress {
    int runs = 0, clears = 0, defeats = 0, enemies = 0, spells = 0, floor = 0;
    int beginner = 0;  // beginner towers 1..beginner cleared
    int hole = 0;      // one of those left uncleared (0: none)
};

std::string Describe(const Progress& p) {
    std::ostringstream s;
    s << "runs " << p.runs << ", clears " << p.clears << ", defeats " << p.defeats << ", enemies " << p.enemies
      << ", spells " << p.spells << ", floor " << p.floor << ", beginner 1-" << p.beginner;
    if (p.hole) s << " but " << p.hole;
    return s.str();
}

// A fresh record holding only this progress.
void Apply(const Progress& p) {
    CGallery& g = Gallery();
    g.record.fill(0);
    g.Set(CGallery::kRuns, p.runs);
    g.Set(CGallery::kClears, p.clears);
    g.Set(CGallery::kDefeats, p.defeats);
    g.Set(CGallery::kEnemies, p.enemies);
    g.Set(CGallery::kSpells, p.spells);
    g.Set(CGallery::kHighestFloor, p.floor);
    CSave& s = SaveRecord();
    s.beginnerFlags.fill(0);
    for (int n = 1; n <= p.beginner; ++n)
        if (n != p.hole) s.beginnerFlags[static_cast<size_t>(n - 1)] = 1;
}

std::set<int> UnlockedFlags() {
    std::set<int> out;
    for (int i = 0; i < CGallery::kMaterials; ++i)
        if (Gallery().Unlocked(i)) out.insert(i);
    return out;
}

// The unlock flags as written in save/gallery.sav.
std::set<int> FlagsInFile(const std::string& bytes) {
    std::set<int> out;
    if (bytes.size() != CGallery::kBytes) return {-1};  // never a valid answer
    for (int i = 0; i < 52; ++i)
        if (bytes[CGallery::kFlagsAt + static_cast<size_t>(i)] != 0) out.insert(i);
    return out;
}

}  // namespace

// Every per-frame condition just below, at and just above its threshold;
// the flags unlocked must be exactly those listed, and the file must say so.
TEST_F(GameTest, GalleryConditionsAtTheirThresholds) {
    const std::set<int> cleared = {2, 24, 27, 30};
    auto with = [](std::set<int> a, const std::set<int>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    struct Case {
        Progress progress;
        std::set<int> flags;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        // Runs started: exactly one.
        {{.runs = 1}, {0, 20}},
        {{.runs = 2}, {}},
        // Main tower clears.
        {{.clears = 1}, cleared},
        {{.clears = 2}, cleared},
        // Defeats.
        {{.defeats = 1}, {1, 21}},
        {{.defeats = 2}, {1, 21}},
        // Enemies defeated: 10, 50, 250, 500.
        {{.enemies = 9}, {}},
        {{.enemies = 10}, {10}},
        {{.enemies = 11}, {10}},
        {{.enemies = 49}, {10}},
        {{.enemies = 50}, {10, 11}},
        {{.enemies = 51}, {10, 11}},
        {{.enemies = 249}, {10, 11}},
        {{.enemies = 250}, {10, 11, 12}},
        {{.enemies = 251}, {10, 11, 12}},
        {{.enemies = 499}, {10, 11, 12}},
        {{.enemies = 500}, {10, 11, 12, 13}},
        {{.enemies = 501}, {10, 11, 12, 13}},
        // Spells cast: 10, 50, 100, 300, 500.
        {{.spells = 9}, {}},
        {{.spells = 10}, {15}},
        {{.spells = 11}, {15}},
        {{.spells = 49}, {15}},
        {{.spells = 50}, {15, 16}},
        {{.spells = 51}, {15, 16}},
        {{.spells = 99}, {15, 16}},
        {{.spells = 100}, {15, 16, 17}},
        {{.spells = 101}, {15, 16, 17}},
        {{.spells = 299}, {15, 16, 17}},
        {{.spells = 300}, {15, 16, 17, 18}},
        {{.spells = 301}, {15, 16, 17, 18}},
        {{.spells = 499}, {15, 16, 17, 18}},
        {{.spells = 500}, {15, 16, 17, 18, 19}},
        {{.spells = 501}, {15, 16, 17, 18, 19}},
        // The highest floor unlocks nothing by itself.
        {{.floor = 100}, {}},
        // Beginner towers cleared from tower 1: 10, 20, 25.
        {{.beginner = 9}, {}},
        {{.beginner = 10}, {5}},
        {{.beginner = 11}, {5}},
        {{.beginner = 19}, {5}},
        {{.beginner = 20}, {5, 6}},
        {{.beginner = 21}, {5, 6}},
        {{.beginner = 24}, {5, 6}},
        {{.beginner = 25}, {5, 6, 7}},
        {{.beginner = 26}, {5, 6, 7}},
        {{.beginner = 50}, {5, 6, 7}},
        // Only the run from tower 1 counts.
        {{.beginner = 11, .hole = 10}, {}},
        {{.beginner = 21, .hole = 20}, {5}},
        {{.beginner = 26, .hole = 25}, {5, 6}},
        // Materials 8 and 14: 25 beginner towers and a main tower clear.
        {{.clears = 1, .beginner = 24}, with(cleared, {5, 6})},
        {{.clears = 1, .beginner = 25}, with(cleared, {5, 6, 7, 8, 14})},
        {{.clears = 2, .beginner = 26}, with(cleared, {5, 6, 7, 8, 14})},
        {{.clears = 1, .beginner = 26, .hole = 25}, with(cleared, {5, 6})},
        {{.clears = 1, .beginner = 26, .hole = 1}, cleared},
        // Everything at once.
        {{.runs = 1, .clears = 1, .defeats = 1, .enemies = 500, .spells = 500, .beginner = 25},
         {0, 1, 2, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 27, 30}},
    };
    const std::string file = SavePath("gallery.sav");
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        Apply(c.progress);
        Gallery().Update();
        const std::string what = Describe(c.progress);
        EXPECT_EQ(UnlockedFlags(), c.flags) << what;
        if (c.flags.empty()) {
            EXPECT_FALSE(std::filesystem::exists(file)) << what;
        } else {
            std::string bytes = ReadAll(file);
            ASSERT_EQ(bytes.size(), CGallery::kBytes) << what;
            EXPECT_EQ(FlagsInFile(bytes), c.flags) << what;
            EXPECT_EQ(bytes.substr(0, 24), std::string(reinterpret_cast<const char*>(Gallery().record.data()), 24))
                << what;
        }
        // The next frame finds nothing new and writes nothing.
        std::filesystem::remove(file);
        Gallery().Update();
        EXPECT_FALSE(std::filesystem::exists(file)) << what;
        EXPECT_EQ(UnlockedFlags(), c.flags) << what;
    }
}

// A flag that is already set stays set when its condition no longer holds,
// and unlocking it again writes nothing.
TEST_F(GameTest, GalleryUnlockKeepsFlagsAndWritesOnlyNews) {
    Apply({});
    const std::string file = SavePath("gallery.sav");
    EXPECT_TRUE(Gallery().Unlock(30));
    EXPECT_EQ(FlagsInFile(ReadAll(file)), (std::set<int>{30}));
    std::filesystem::remove(file);
    EXPECT_FALSE(Gallery().Unlock(30));
    Gallery().Update();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(UnlockedFlags(), (std::set<int>{30}));
    for (int outside : {-1, 31, 51}) EXPECT_FALSE(Gallery().Unlock(outside)) << outside;
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The play timer unlocks material 4 from ten minutes on, counting the time
// carried over from before the timer started; a stopped timer counts nothing.
TEST_F(GameTest, PlayTimerUnlocksAtExactlyTenMinutes) {
    struct Case {
        int baseTime, played;
        bool stopped;
        int elapsed;
        bool unlocked;
    };
    const std::vector<Case> cases = {
        {0, 0, false, 0, false},          {0, 599999, false, 599999, false},   {0, 600000, false, 600000, true},
        {0, 600001, false, 600001, true}, {599000, 999, false, 599999, false}, {599000, 1000, false, 600000, true},
        {600000, 0, false, 600000, true}, {0, 600000, true, 0, false},
    };
    const std::string file = SavePath("gallery.sav");
    for (const Case& c : cases) {
        const std::string what = "base " + std::to_string(c.baseTime) + ", played " + std::to_string(c.played) +
                                 (c.stopped ? ", stopped" : "");
        std::filesystem::remove(file);
        Apply({});
        nullKit->clock = 123456;
        CTimer timer(10001, c.baseTime);
        timer.Init();
        if (c.stopped) timer.running = false;
        nullKit->clock += c.played;
        timer.Update();
        EXPECT_EQ(timer.elapsed, c.elapsed) << what;
        EXPECT_EQ(UnlockedFlags(), c.unlocked ? std::set<int>{4} : std::set<int>{}) << what;
        ASSERT_EQ(std::filesystem::exists(file), c.unlocked) << what;
        if (!c.unlocked) continue;
        EXPECT_EQ(FlagsInFile(ReadAll(file)), std::set<int>{4}) << what;
        // Later frames keep the flag and write nothing more.
        std::filesystem::remove(file);
        nullKit->clock += 1000;
        timer.Update();
        EXPECT_FALSE(std::filesystem::exists(file)) << what;
        EXPECT_TRUE(Gallery().Unlocked(4)) << what;
    }
}
