// The gallery browser through the real frame loop: entries, details of
// locked and open materials, the reading window with its texts and the
// statistics page, the ending replay, the way back, and damaged material files.
#include <filesystem>

#include "DataRoot.h"
#include "Fixture.h"
#include "kernel/Canvas.h"
#include "persistence/Gallery.h"
#include "platform/Cp932.h"
#include "screens/BrowseGallery.h"
#include "screens/DrawBrowseGallery.h"
#include "screens/DrawText.h"
#include "screens/Ending.h"
#include "screens/Title.h"
#include "ui/Button.h"

namespace {

bool SameColor(KitColor a, KitColor b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

struct Material {
    std::string name, condition, comment, key;
};

// Material i of the fixture: keys for a text, the statistics, the ending and
// one that is not a plain file name.
Material FixtureMaterial(int i) {
    std::string n = std::to_string(i);
    std::string key = i == 0   ? "story0"
                      : i == 1 ? "Record"
                      : i == 2 ? "Ending"
                      : i == 4 ? "../secret"
                      : i == 6 ? ""
                               : "doc" + n;
    return {"資料その" + n, "条件その" + n, "一言その" + n, key};
}

std::string GalleryNameText(int groups) {
    std::string text;
    for (int i = 0; i < groups; ++i) {
        Material m = FixtureMaterial(i);
        text += m.name + "\r\n" + m.condition + "\r\n" + m.comment + "\r\n" + m.key + "\r\n";
    }
    return text;
}

}  // namespace

class GalleryBrowseTest : public DataRootTest {
protected:
    void SetUp() override {
        DataRootTest::SetUp();
        UseOwnData("gallery-data", {"gallery"});
        WriteData("gallery/GalleryName.txt", GalleryNameText(31));
        WriteData("gallery/story0.txt", "一行目\n二行目\n\n四行目\n");
        WriteData("gallery/doc3.txt", "三番目の資料\n");
        WriteData("secret.txt", "見えてはいけない\n");
    }
    // Starts the game with these materials unlocked and opens the browser.
    CBrowseGallery* Open(std::initializer_list<int> unlocked) {
        EXPECT_TRUE(StartWithoutTitle());  // the test opens the browser itself
        for (int i : unlocked) Gallery().record[CGallery::kFlagsAt + static_cast<size_t>(i)] = 1;
        MainTaskList().AddTask(new CBrowseGallery(), 4, "資料週", true);
        Point(950, 10);
        Frame();
        return Browser();
    }
    static CBrowseGallery* Browser() { return dynamic_cast<CBrowseGallery*>(MainTaskList().FindTask("資料週")); }
    void ClickEntry(int i) {
        int x, y;
        CBrowseGallery::EntryPosition(i, x, y);
        Click(x + 16, y + 16);
    }
    void ClickButton(const CButton* b) { Click(b->x + b->w / 2, b->y + b->h / 2); }
    bool Drawn(const std::string& text) const {
        for (const auto& t : nullKit->texts)
            if (t.text == text) return true;
        return false;
    }
    const NullKit::DrawnText* TextOf(const std::string& text) const {
        for (const auto& t : nullKit->texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    static CDrawText* Reading() { return dynamic_cast<CDrawText*>(Canvas().FindDraw("drawtext")); }
};

// Entry buttons sit in rows of 10, 5, 5, 5, 3 and 3 from the list window's
// corner; locked labels are grey; the back button keeps clear of the list.
TEST_F(GalleryBrowseTest, EntryLayoutAndLockedLabels) {
    CBrowseGallery* b = Open({0, 2, 30});
    ASSERT_NE(b, nullptr);
    struct Where {
        int i, x, y;
    };
    for (const Where& w : std::vector<Where>{{0, 72, 80},
                                             {9, 504, 80},
                                             {10, 72, 128},
                                             {14, 264, 128},
                                             {15, 72, 176},
                                             {19, 264, 176},
                                             {20, 72, 224},
                                             {24, 264, 224},
                                             {25, 72, 272},
                                             {27, 168, 272},
                                             {28, 72, 320},
                                             {30, 168, 320}}) {
        const CButton* e = b->entryButtons[static_cast<size_t>(w.i)];
        EXPECT_EQ(e->x, w.x) << w.i;
        EXPECT_EQ(e->y, w.y) << w.i;
        EXPECT_EQ(e->w, 32);
        const NullKit::DrawnText* label = TextOf(std::to_string(w.i + 1));
        ASSERT_NE(label, nullptr) << w.i;
        bool open = w.i == 0 || w.i == 2 || w.i == 30;
        EXPECT_TRUE(SameColor(label->color, open ? Rgb(255, 255, 255) : Rgb(112, 112, 112))) << w.i;
    }
    // The back button: lower right, outside the list window and its border.
    const CButton* back = b->backButton;
    EXPECT_EQ(back->w, 160);
    EXPECT_EQ(back->h, 64);
    EXPECT_GT(back->x, 64 + 480 + 8);
    EXPECT_GE(back->y, 270);
    EXPECT_LE(back->x + back->w, 960);
    EXPECT_LE(back->y + back->h, 540);
    EXPECT_TRUE(Drawn("見たい資料を選択してください。"));
    EXPECT_FALSE(b->viewButton->draw->visible);
    EXPECT_FALSE(b->closeButton->draw->visible);
}

// A locked material shows "- 不明 -", its condition and the locked comment,
// and offers no 閲覧; an open one shows its texts and 閲覧; hovering shows
// details; しまう puts the selection away.
TEST_F(GalleryBrowseTest, DetailsOfLockedAndOpenMaterials) {
    CBrowseGallery* b = Open({3});
    ASSERT_NE(b, nullptr);
    struct Case {
        int material;
        bool open;
    };
    for (const Case& c : {Case{5, false}, Case{3, true}}) {
        SCOPED_TRACE(c.material);
        ClickEntry(c.material);
        EXPECT_EQ(b->selected, c.material);
        Material m = FixtureMaterial(c.material);
        for (const char* label : {"資料名：", "開放条件：", "一言コメント："}) EXPECT_TRUE(Drawn(label)) << label;
        EXPECT_TRUE(Drawn(m.condition));
        EXPECT_EQ(Drawn("- 不明 -"), !c.open);
        EXPECT_EQ(Drawn("まだ開放されていません。"), !c.open);
        EXPECT_EQ(Drawn(m.name), c.open);
        EXPECT_EQ(Drawn(m.comment), c.open);
        EXPECT_TRUE(b->closeButton->draw->visible);
        EXPECT_EQ(b->viewButton->draw->visible, c.open);
        EXPECT_EQ(Drawn("閲覧"), c.open);
        EXPECT_TRUE(Drawn("しまう"));
    }
    ClickButton(b->closeButton);
    EXPECT_EQ(b->selected, -1);
    Frame();
    EXPECT_FALSE(b->closeButton->draw->visible);
    EXPECT_FALSE(Drawn("資料名："));
    // Hovering an entry shows its details without selecting it.
    int x, y;
    CBrowseGallery::EntryPosition(7, x, y);
    Point(x + 5, y + 5);
    Frame();
    EXPECT_EQ(b->selected, -1);
    EXPECT_TRUE(Drawn(FixtureMaterial(7).condition));
    EXPECT_FALSE(b->viewButton->draw->visible);
}

// 閲覧 opens the reading window with the material's file; while it is open
// clicks on the entries behind it do nothing; 閉じる closes it.
TEST_F(GalleryBrowseTest, ReadingWindowBlocksTheBrowser) {
    CBrowseGallery* b = Open({0, 5});
    ASSERT_NE(b, nullptr);
    ClickEntry(0);
    ClickButton(b->viewButton);
    CDrawText* reading = Reading();
    ASSERT_NE(reading, nullptr);
    EXPECT_TRUE(b->readingOpen);
    EXPECT_EQ(b->selected, -1);
    EXPECT_EQ(reading->title, "資料その0");
    EXPECT_EQ(reading->sourcePath, "data/gallery/story0.txt");
    EXPECT_EQ(reading->lines, (std::vector<std::string>{"一行目", "二行目", "", "四行目"}));
    Frame();
    const NullKit::DrawnText* title = nullptr;
    for (const auto& t : nullKit->texts)
        if (t.text == "資料その0" && t.y == 32) title = &t;
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(SameColor(title->color, Rgb(232, 232, 0)));
    const NullKit::DrawnText* line4 = TextOf("四行目");
    ASSERT_NE(line4, nullptr);
    EXPECT_EQ(line4->y, 32 + 32 + 3 * 16);

    // Entry 5 lies under the reading window: clicking it changes nothing.
    ClickEntry(5);
    EXPECT_EQ(b->selected, -1);
    ASSERT_EQ(Reading(), reading);
    Click(b->backButton->x + 10, b->backButton->y + 10);  // beside 閉じる
    ASSERT_EQ(Browser(), b);
    ASSERT_EQ(Reading(), reading);

    ClickButton(reading->closeButton);
    EXPECT_EQ(Reading(), nullptr);
    EXPECT_FALSE(b->readingOpen);
    ClickEntry(5);
    EXPECT_EQ(b->selected, 5);
}

// The key "Record" shows the play counters, a label line and a value line each.
TEST_F(GalleryBrowseTest, RecordShowsStatistics) {
    CBrowseGallery* b = Open({1});
    ASSERT_NE(b, nullptr);
    CGallery& g = Gallery();
    g.Set(CGallery::kRuns, 12);
    g.Set(CGallery::kDefeats, 9);
    g.Set(CGallery::kClears, 2);
    g.Set(CGallery::kEnemies, 345);
    g.Set(CGallery::kSpells, 67);
    g.Set(CGallery::kHighestFloor, 88);
    ClickEntry(1);
    ClickButton(b->viewButton);
    CDrawText* reading = Reading();
    ASSERT_NE(reading, nullptr);
    const std::vector<std::string> expected = {"挑戦した回数",
                                               "12回",
                                               "力尽きた回数",
                                               "9回",
                                               "踏破した回数",
                                               "2回",
                                               "敵を倒した回数",
                                               "345回",
                                               "魔法を使った回数",
                                               "67回",
                                               "最高到達階数",
                                               "88階",
                                               ""};
    EXPECT_EQ(reading->lines, expected);
    EXPECT_TRUE(reading->sourcePath.empty());
    Frame();
    const NullKit::DrawnText* floor = TextOf("88階");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->y, 32 + 32 + 11 * 16);
}

// A key that is not a plain file name opens an empty reading window and
// reads nothing, whatever lies at the path it names.
TEST_F(GalleryBrowseTest, UnsafeKeysOpenNothing) {
    ASSERT_TRUE(StartMainTaskList());
    WriteData("gallery/sub/inner.txt", "中身\n");
    WriteData("gallery/a\\b.txt", "中身\n");
    WriteData("gallery/x..y.txt", "中身\n");
    const std::vector<std::string> keys = {
        "../secret", "sub/inner", "a\\b", "x..y", "..", "", std::string("story0\0", 7)};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(IsPlainFileName(key));
        bool open = false;
        {
            CDrawText text(&open, "t", key);
            EXPECT_TRUE(open);
            EXPECT_TRUE(text.lines.empty());
            EXPECT_TRUE(text.sourcePath.empty());
        }
        EXPECT_FALSE(open);
    }
    for (const char* key : {"story0", "doc3", "Ending", "Record", "a.b"}) EXPECT_TRUE(IsPlainFileName(key)) << key;
    ResetGameState();

    // Through the browser: material 4's key is "../secret".
    CBrowseGallery* b = Open({4});
    ASSERT_NE(b, nullptr);
    ClickEntry(4);
    ASSERT_TRUE(b->viewButton->draw->visible);
    ClickButton(b->viewButton);
    ASSERT_NE(Reading(), nullptr);
    EXPECT_TRUE(Reading()->lines.empty());
    EXPECT_FALSE(Drawn("見えてはいけない"));
    EXPECT_TRUE(Drawn("閉じる"));
}

// The key "Ending" replays the ending (not skippable) and the browser leaves;
// the back button leads to the title's menu.
TEST_F(GalleryBrowseTest, EndingAndBackLeaveTheBrowser) {
    CBrowseGallery* b = Open({2});
    ASSERT_NE(b, nullptr);
    ClickEntry(2);
    ClickButton(b->viewButton);
    EXPECT_EQ(Browser(), nullptr);
    EXPECT_EQ(Canvas().FindDraw("drawgallery"), nullptr);
    auto* ending = dynamic_cast<CEnding*>(MainTaskList().FindTask("エンディング"));
    ASSERT_NE(ending, nullptr);
    EXPECT_FALSE(ending->skippable);
    ResetGameState();

    b = Open({});
    ASSERT_NE(b, nullptr);
    ClickButton(b->backButton);
    EXPECT_EQ(Browser(), nullptr);
    EXPECT_EQ(Canvas().FindDraw("drawgallery"), nullptr);
    auto* title = dynamic_cast<CTitle*>(MainTaskList().FindTask("タイトル画面"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->phase, CTitle::kMenu);
}

// A GalleryName.txt with fewer than 31 groups leaves the later materials
// without texts (no 閲覧 for them); a damaged one counts as missing.
TEST_F(GalleryBrowseTest, ShortOrDamagedMaterialFile) {
    struct Case {
        const char* what;
        std::string bytes;  // CP932 file content; empty: no file
        size_t named;       // materials with a name
        size_t keyed;       // materials with a key line
    };
    const std::string two = cp932::FromUtf8(GalleryNameText(2));
    const std::vector<Case> cases = {
        {"two groups", two, 2, 2},
        {"two groups and a half", two + cp932::FromUtf8("資料その2\r\n条件その2\r\n"), 3, 2},
        {"more than 31 groups", cp932::FromUtf8(GalleryNameText(31) + GalleryNameText(3)), 31, 31},
        {"NUL bytes", two + std::string(3, '\0'), 0, 0},
        {"missing", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        std::filesystem::remove(dataRoot + "/data/gallery/GalleryName.txt");
        if (!c.bytes.empty()) testing_support::WriteAll(dataRoot + "/data/gallery/GalleryName.txt", c.bytes);
        datafiles::ClearCache();
        CBrowseGallery* b = Open({0, 1, 2, 3, 5, 30});
        ASSERT_NE(b, nullptr);
        const CGallery& g = Gallery();
        for (int i = 0; i < CGallery::kMaterials; ++i) {
            EXPECT_EQ(g.Name(i).empty(), static_cast<size_t>(i) >= c.named) << i;
            EXPECT_EQ(g.Key(i), static_cast<size_t>(i) < c.keyed ? FixtureMaterial(i).key : "") << i;
        }
        EXPECT_TRUE(g.Name(31).empty());
        EXPECT_TRUE(g.Key(-1).empty());
        // An open material past the file's groups shows no 閲覧.
        ClickEntry(30);
        EXPECT_EQ(b->selected, 30);
        EXPECT_EQ(b->viewButton->draw->visible, c.keyed > 30);
        EXPECT_TRUE(Drawn("資料名："));
        // Material 1 ("Record") offers 閲覧 only when the file gave its key.
        ClickEntry(1);
        EXPECT_EQ(b->viewButton->draw->visible, c.keyed > 1);
    }
}
