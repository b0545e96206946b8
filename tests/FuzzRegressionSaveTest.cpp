// Save files that once broke the game, as the fuzzers of fuzz/ found them:
// each is read the way the game reads it, then played on, drawn and written
// back, and must come through as a damaged file should.
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "Fixture.h"
#include "battle/Status.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "persistence/Bytes.h"
#include "persistence/Save.h"
#include "persistence/TokenStore.h"
#include "screens/TowerInit.h"

using testing_support::ReadAll;
using testing_support::WriteAll;

namespace {

// A unit record: the kind, then hit points, maximum, power, floor, the four
// condition counters, element, facing and screen place at byte 128.
std::string UnitRecord(const std::string& kind, int floor, std::array<int32_t, 12> fields = {}) {
    if (fields[1] == 0) fields = {3, 3, 1, floor, 0, 0, 0, 0, 0, 0, 100, 100};
    fields[3] = floor;
    std::string r(CSave::kUnitRecordBytes, '\0');
    auto* p = reinterpret_cast<uint8_t*>(r.data());
    bytes::PutText(p, 128, kind);
    for (size_t i = 0; i < fields.size(); ++i) bytes::PutI32(p + 128 + 4 * i, fields[i]);
    return r;
}

std::string SuspendFile(const std::vector<std::string>& records) {
    std::string data(4, '\0');
    bytes::PutI32(reinterpret_cast<uint8_t*>(data.data()), static_cast<int32_t>(records.size()));
    for (const std::string& r : records) data += r;
    return data + std::string(CSave::kPoolBytes, '\0');
}

}  // namespace

class FuzzRegressionSaveTest : public GameTest {
protected:
    // Resumes the climb of save.dat as the title's start does, then plays frames.
    void Resume(int frames) {
        ASSERT_TRUE(StartWithoutTitle());
        MainTaskList().AddTask(new CTowerInit(100, true), 4, "towerOn", true);
        Frame(frames);
    }
};

// Fields no battle can give a unit are held to their range: the unit and the
// climb stay, the drawing and the battle rules never see the wild value.
TEST_F(FuzzRegressionSaveTest, UnitFieldsOutOfRangeAreHeldToTheirRange) {
    struct Case {
        const char* what;
        int index;
        int32_t value, kept;
    };
    const Case cases[] = {
        {"element past water (drawn as an offset of the element marks)", 8, INT32_MAX, 3},
        {"element below none", 8, INT32_MIN, 0},
        {"negative weakness turns", 7, -25, 0},
        {"endless sleep", 5, INT32_MAX, 99},
        {"facing neither up nor down", 9, 7, 1},
        {"power past any blow", 2, INT32_MAX, 999},
        {"negative hit points", 0, INT32_MIN, 0},
        {"no maximum hit points", 1, -4, 1},
        {"screen place far off", 10, INT32_MIN, -65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        std::array<int32_t, 12> zako = {3, 3, 1, 5, 0, 0, 0, 0, 1, 1, 100, 100};
        zako[static_cast<size_t>(c.index)] = c.value;
        WriteAll(SavePath("save.dat"), SuspendFile({UnitRecord("Player", 3), UnitRecord("Zako", 5, zako)}));
        testing::internal::CaptureStderr();
        Resume(30);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(FindByKind("Player"), nullptr);
        // A unit of no hit points falls at its first turn; the screen place is the drawing's.
        if (c.index != 0 && c.index < 10) {
            CUnitBase* unit = UnitAt(5);
            ASSERT_NE(unit, nullptr);
            const CStatus& s = *unit->status;
            const int32_t now[10] = {s.hp,
                                     s.maxHp,
                                     s.power,
                                     s.floor,
                                     s.conditions[0],
                                     s.conditions[1],
                                     s.conditions[2],
                                     s.conditions[3],
                                     s.element,
                                     s.direction};
            EXPECT_EQ(now[c.index], c.kept);
        }
        EXPECT_NE(err.find("unit record 1 (\"Zako\") is damaged"), std::string::npos) << err;
        EXPECT_NE(err.find(std::to_string(c.value) + " held to " + std::to_string(c.kept)), std::string::npos) << err;
        EXPECT_EQ(err.find("(\"Player\") is damaged"), std::string::npos) << err;  // hers are all in range
    }
}

// A credentials file saved with CR LF line ends gives the same key and
// secret as one with LF: the CR is no part of them.
TEST_F(FuzzRegressionSaveTest, CredentialsWithCrLfLineEnds) {
    for (const char* text : {"app_key=KEY123\r\napp_secret=SECRET456\r\n", "app_key=KEY123\napp_secret=SECRET456",
                             "app_secret=SECRET456\r\napp_key=KEY123\r"}) {
        testing_support::WriteAll(home + "/credentials", text);
        CTokenStore store;
        EXPECT_EQ(store.appKey, "KEY123") << text;
        EXPECT_EQ(store.appSecret, "SECRET456") << text;
    }
}
