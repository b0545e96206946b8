// Run records: the ranking's insertion rule, the registration through the
// frame loop, the record table's pages and detail view, and the share link.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "Fixture.h"
#include "battle/Status.h"
#include "kernel/Canvas.h"
#include "kernel/Controls.h"
#include "kernel/TaskList.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "persistence/Ranking.h"
#include "platform/Cp932.h"
#include "platform/SdlKit.h"
#include "screens/RecordResist.h"
#include "screens/RecordTable.h"
#include "screens/RecordTweet.h"
#include "ui/Button.h"

using testing_support::ReadAll;
using testing_support::WriteAll;

namespace {

// Sets just the floor and the comment. The comment doubles as the record's identity, since the
// ranking tests tell records apart by it through Tags().
RunRecord Record(int floor, const std::string& tag = "") {
    RunRecord r;
    r.SetInt(RunRecord::kFloorAt, floor);
    r.SetComment(tag);
    return r;
}

// One comparison of this list checks the ranking's length, its order and which records it holds.
std::vector<std::string> Tags() {
    std::vector<std::string> tags;
    for (const RunRecord& r : Ranking()) tags.push_back(r.Comment());
    return tags;
}

// Query-value decoding as a web server does it: "+" is a space.
std::string FormDecode(const std::string& s) {
    // A "%" without two hex digits behind it is copied as it stands. The length test comes first
    // in the condition, so the two look-aheads stay inside the string.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            // Just two digits belong to an escape: "%2037" gives a space, and the "37" behind it
            // is then copied as plain text. The extra step of 2 and the loop's own step pass the
            // whole escape.
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The query of a link as key/value pairs in order (values still encoded).
std::vector<std::pair<std::string, std::string>> Query(const std::string& link) {
    // A link without "?" gives an empty list. An unescaped "&" inside a value would show up here
    // as an extra pair, which is what the link test counts on.
    std::vector<std::pair<std::string, std::string>> out;
    size_t q = link.find('?');
    if (q == std::string::npos) return out;
    std::string query = link.substr(q + 1);
    size_t pos = 0;
    // The last part has no "&" behind it, so the end is tested after the part is stored. A query
    // that ends in "&" therefore yields one more pair with an empty key.
    for (;;) {
        size_t amp = query.find('&', pos);
        std::string part = query.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        size_t eq = part.find('=');
        // A part without "=" becomes a key with an empty value: substr(0, npos) takes the whole
        // part.
        out.emplace_back(part.substr(0, eq), eq == std::string::npos ? "" : part.substr(eq + 1));
        if (amp == std::string::npos) break;
        pos = amp + 1;
    }
    return out;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test must come first: the sizes are unsigned, and the subtraction would wrap when
    // the tail is longer than the string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

// A record as the registration makes it: date 2026-12-15 9:05:07.
RunRecord Finished(int floor, bool clear, int timeMs, const std::string& result, const std::string& comment,
                   const std::vector<std::string>& magics) {
    RunRecord r = Record(floor, comment);
    int date[6] = {2026, 12, 15, 9, 5, 7};
    // The six date fields lie four bytes apart from kDateAt, in the order year, month, day, hour,
    // minute, second.
    for (size_t i = 0; i < 6; ++i) r.SetInt(RunRecord::kDateAt + 4 * i, date[i]);
    r.SetTimeFlag(clear);
    r.SetInt(RunRecord::kTimeAt, timeMs);
    r.SetResult(result);
    // Slots past the end of the list are not written. The share text still gives each of the ten
    // slots its separating space.
    for (size_t i = 0; i < magics.size(); ++i) r.SetMagic(static_cast<int>(i), magics[i]);
    return r;
}

}  // namespace

// ---------------------------------------------------------------- ranking

TEST_F(GameTest, RecordInsertKeepsFloorOrderNewestFirstAndThirtyPlaces) {
    auto floors = [](std::vector<int> list) { return list; };
    std::vector<int> thirty;
    for (int f = 100; f > 71; --f) thirty.push_back(f);  // 29 records, 100..72
    // Copied before the 30th record is added, so this list keeps its 29 entries, 100 down to 72.
    std::vector<int> twentyNine = thirty;
    thirty.push_back(50);  // the 30th
    struct Case {
        const char* name;
        std::vector<int> before;
        int floor;
        bool inserted;
        int at;        // index of the new record
        // The expected value is the new record's index plus 1 when an older record lies below it,
        // and 0 when it goes to the end. Index 1 of a longer list gives 2, while index 3 behind
        // three records gives 0.
        int reserved;  // its reserved field afterwards
    } cases[] = {
        {"empty list", {}, 5, true, 0, 0},
        {"second, before the older equal floor", floors({52, 37, 20}), 37, true, 1, 2},
        {"above every record", floors({52, 37, 20}), 60, true, 0, 1},
        {"below every record", floors({52, 37, 20}), 3, true, 3, 0},
        {"29 records all above: the 30th", twentyNine, 10, true, 29, 0},
        {"30 records, beating only the 30th", thirty, 60, false, -1, 0},
        {"30 records, equal to the 29th", thirty, 72, true, 28, 29},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Ranking().clear();
        for (size_t i = 0; i < tc.before.size(); ++i)
            Ranking().push_back(Record(tc.before[i], "old" + std::to_string(i)));
        RunRecord fresh = Record(tc.floor, "new");
        EXPECT_EQ(InsertRecord(fresh), tc.inserted);
        std::vector<std::string> expected;
        for (size_t i = 0; i < tc.before.size(); ++i) expected.push_back("old" + std::to_string(i));
        // The expected list is not cut at 30: in the last case "new" goes in at index 28 and all
        // 30 old records remain, so 31 tags are compared.
        if (tc.inserted) expected.insert(expected.begin() + tc.at, "new");
        EXPECT_EQ(Tags(), expected);
        if (tc.inserted) {
            const RunRecord& placed = Ranking()[static_cast<size_t>(tc.at)];
            EXPECT_EQ(placed.Int(RunRecord::kReservedAt), tc.reserved);
            EXPECT_EQ(placed.Int(RunRecord::kFloorAt), tc.floor);
        }
    }
}

TEST_F(GameTest, RecordDamagedRankingFilesAreMissingOnes) {
    std::string save = home + "/save/";
    RunRecord good = Record(33, "good");
    // Exactly one record's bytes. The files below differ from this valid form in length, or are
    // not files at all.
    std::string bytes(reinterpret_cast<const char*>(good.bytes.data()), good.bytes.size());
    WriteAll(save + "ranking0.dat", bytes.substr(0, 100));  // short
    WriteAll(save + "ranking1.dat", bytes);
    WriteAll(save + "ranking2.dat", bytes + "x");  // longer than a record
    std::filesystem::create_directories(save + "ranking3.dat");
    WriteAll(save + "ranking4.dat", "");
    ::testing::internal::CaptureStderr();
    LoadRanking();
    std::string err = ::testing::internal::GetCapturedStderr();
    // The good record sits in file 1 but becomes entry 0: the rejected files leave no empty places
    // in the ranking.
    ASSERT_EQ(Ranking().size(), 1u);
    EXPECT_EQ(Ranking()[0].Comment(), "good");
    for (const char* name : {"ranking0.dat", "ranking2.dat", "ranking3.dat", "ranking4.dat"})
        EXPECT_NE(err.find(name), std::string::npos) << name << " should be reported: " << err;
}

// ---------------------------------------------------------------- share text

TEST(RecordShare, TimeText) {
    // The text holds minutes, seconds and hundredths, with the last digit of the milliseconds
    // dropped. 1234567 ms is 20 minutes (1200000), 34 seconds (34000) and 567 ms, shown as 56.
    // Times up to 60 ms count as not measurable and 61 is the first one shown. From 1000 minutes
    // on the text stays at 999'59''99.
    struct Case {
        int ms;
        const char* text;
    } cases[] = {
        {1234567, "TIME : 20'34''56"},     {60, "TIME : 計測不能"},        {0, "TIME : 計測不能"},
        {61, "TIME : 00'00''06"},          {6000000, "TIME : 100'00''00"}, {59999999, "TIME : 999'59''99"},
        {60000000, "TIME : 999'59''99"},  // 1000 minutes
        {2147483647, "TIME : 999'59''99"},
    };
    for (const Case& tc : cases) EXPECT_EQ(TimeText(tc.ms), tc.text) << tc.ms;
}

TEST(RecordShare, TweetTextPartsInOrder) {
    // Slots 0, 1, 3 and 9 are filled. Each slot adds its name and one space, so empty slots show
    // as extra spaces: two between 落花 and 癒し, six between 癒し and 業火.
    const std::vector<std::string> ten = {"火拳", "落花", "", "癒し", "", "", "", "", "", "業火"};
    struct Case {
        const char* name;
        RunRecord record;
        std::string decoded;  // the text as the browser shows it
    } cases[] = {
        {"a fall has no time text", Finished(37, false, 0, "ザロンによる攻撃で力尽きる。", "", ten),
         "2026年12月15日9時5分 到達階: 37階 \nザロンによる攻撃で力尽きる。\n魔法： 火拳 落花  癒し      業火 \n"},
        {"a clear with its time and a comment", Finished(100, true, 1234567, "無事、踏破。", "やった", ten),
         "2026年12月15日9時5分 到達階: 100階 TIME : 20'34''56\n無事、踏破。\n魔法： 火拳 落花  癒し      業火 \n"
         "「 やった  」\n"},
        {"no magic at all", Finished(4, false, 0, "ruzによる攻撃で力尽きる。", "", {}),
         "2026年12月15日9時5分 到達階: 4階 \nruzによる攻撃で力尽きる。\n魔法：           \n"},
        {"a clear too fast to time", Finished(100, true, 60, "無事、踏破。", "", {}),
         "2026年12月15日9時5分 到達階: 100階 TIME : 計測不能\n無事、踏破。\n魔法：           \n"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::string text = TweetText(tc.record);
        EXPECT_EQ(FormDecode(text), tc.decoded);
        // The fixed escapes stay as written; the rest is ASCII without spaces.
        EXPECT_EQ(Count(text, "%0a"), Count(tc.decoded, "\n"));
        // Count() is case-sensitive, so a line break escaped with a capital A would slip past the
        // comparison above.
        EXPECT_EQ(Count(text, "%0A"), 0u);
        // Bytes of unescaped Japanese text fail whether char is signed or not: they are either
        // negative, and so below the space, or above 126.
        for (char c : text) EXPECT_TRUE(c > ' ' && c < 127) << static_cast<int>(static_cast<unsigned char>(c));
    }
    // The exact escapes around the parts.
    std::string fall = TweetText(cases[0].record);
    // The escaped space runs straight into the floor number, so "%2037" is a space and 37. The
    // space after 階 is there even when no time follows it.
    EXPECT_NE(fall.find("%2037" + UrlEncode("階") + "%20%0a"), std::string::npos) << fall;
    std::string noMagic = TweetText(cases[2].record);
    std::string tenSpaces;
    for (int i = 0; i < 10; ++i) tenSpaces += "%20";
    // With no magic at all the line still has eleven spaces: one after the label and one for each
    // of the ten slots.
    EXPECT_TRUE(EndsWith(noMagic, "%0a" + UrlEncode("魔法：") + "%20" + tenSpaces + "%0a")) << noMagic;
    std::string commented = TweetText(cases[1].record);
    // The space behind the comment is encoded together with it, while the spaces inside the
    // brackets are fixed "%20" escapes. Decoded, that makes one space before the comment and two
    // after it.
    EXPECT_TRUE(EndsWith(commented, UrlEncode("「") + "%20" + UrlEncode("やった ") + "%20" + UrlEncode("」") + "%0a"))
        << commented;
    EXPECT_NE(commented.find("%20" + UrlEncode("TIME : 20'34''56") + "%0a"), std::string::npos) << commented;
}

TEST(RecordShare, RecordTextsCannotBreakOutOfTheLink) {
    // These characters all have a meaning in a URL or an escape. The result below even imitates a
    // second "hashtags" parameter followed by a fragment, and the magic name "%0a" has to come
    // back as three characters, not as a line break.
    const std::string comment = "a&b #c %d +e ?f =g/h";
    const std::string result = "X&hashtags=Y#による攻撃で力尽きる。";
    RunRecord r = Finished(12, false, 0, result, comment, {"%0a", "&"});
    std::string link = TweetLink(r);
    EXPECT_EQ(link.rfind("https://twitter.com/intent/tweet?text=", 0), 0u) << link;
    EXPECT_EQ(link.find('#'), std::string::npos) << link;
    EXPECT_EQ(link.find(' '), std::string::npos) << link;
    auto query = Query(link);
    // More than two pairs would mean that an "&" from the record's own texts got through
    // unescaped.
    ASSERT_EQ(query.size(), 2u) << link;
    EXPECT_EQ(query[0].first, "text");
    EXPECT_EQ(query[1].first, "hashtags");
    EXPECT_EQ(FormDecode(query[1].second), "緋陵の塔");
    std::string text = FormDecode(query[0].second);
    EXPECT_EQ(text,
              "2026年12月15日9時5分 到達階: 12階 \n" + result + "\n魔法： %0a &         \n「 " + comment + "  」\n");
}

// ---------------------------------------------------------------- registration

class RecordFlowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(StartWithoutTitle());  // the title would take the clicks meant for the screens under test
    }
    // Matches the whole text, not a part of it. The pointer leads into the kit's own list of drawn
    // texts, so read it before the next Frame() draws again.
    const NullKit::DrawnText* Text(const std::string& text) const {
        for (const auto& t : nullKit->texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    bool Visible(const CButton* b) const { return b->draw->visible; }
    // Gives -1 for a text that was not drawn, so a comparison fails with a message instead of
    // reading through a null pointer.
    int TextY(const std::string& text) const {
        const auto* t = Text(text);
        return t ? t->y : -1;
    }
};

// Drives a registration the way the end of a climb does: comment, then buttons.
struct RegistrationDriver : CGameObject {
    // The order of these members matters: the pool takes the address of player, so player must be
    // constructed first. On destruction the registration is deleted in the destructor's body,
    // while the pool and the player still exist.
    CStatus player{120, 3, 0, 0};
    CMagicPool pool{10, &player};
    CRecordResist* registration = nullptr;
    int step = 0;  // 0 comment, 1 buttons, 2 over
    int commentFrames = 0;
    RegistrationDriver() {
        player.floor = 37;
        // These two come back as 火拳 and 落花 in slots 0 and 1 of the finished record.
        pool.Add(CreateMagic("Fire", &player), "Fire");
        pool.Add(CreateMagic("Leaf", &player), "Leaf");
    }
    ~RegistrationDriver() override { delete registration; }
    void Update() override {
        // The registration is made in the first update and CommentStep() first runs in the one
        // after it. The test on step keeps a finished driver, whose pointer is null again, from
        // starting a second registration.
        if (step == 0 && !registration) {
            registration = new CRecordResist(player, &pool, 1, 1234567, "無事、踏破。");
            return;
        }
        if (step == 0) {
            ++commentFrames;
            if (registration->CommentStep() == 1) step = 1;
        } else if (step == 1 && registration->ButtonStep() == 1) {
            // Once ButtonStep() has returned 1 the registration is gone, and a test must not touch
            // references to it any more. Step 2 matches neither branch, so later updates do
            // nothing.
            delete registration;
            registration = nullptr;
            step = 2;
        }
    }
};

TEST_F(RecordFlowTest, RegistrationTakesTheCommentThenRegistersOrNot) {
    struct Case {
        const char* name;
        bool enter;   // the comment ends with Enter, else with "OK"
        bool share;   // "ツイートする" first
        int buttonX;  // "登録する" or "登録しない"
        bool registered;
    } cases[] = {
        {"Enter, then register", true, false, 264, true},
        {"OK, share, then register", false, true, 264, true},
        {"Enter, then skip", true, false, 400, false},
    };
    const std::string typed = "いちにさんしごろくしちはちきゅうじゅう&#%+? 余り";  // over 40 bytes
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        ResetGameState();
        ASSERT_TRUE(StartMainTaskList());
        DropTitle();
        // With the old save folder gone, the buf.png found below must come from this case's own
        // registration.
        std::filesystem::remove_all(home + "/save");
        // The driver's player is on floor 37, the same as "b". The newer record goes before the
        // older equal one, so it is expected at index 1.
        Ranking() = {Record(52, "a"), Record(37, "b"), Record(20, "c")};
        nullKit->dateTime = {2026, 12, 15, 9, 5, 7};
        nullKit->openedUrls.clear();
        Point(0, 0);
        auto* driver = new RegistrationDriver();
        MainTaskList().AddTask(driver, 10, "driver", true);
        Frame();
        ASSERT_NE(driver->registration, nullptr);
        // Valid only until the final button click, when the driver deletes the object. The checks
        // after that read the ranking instead.
        CRecordResist& reg = *driver->registration;
        EXPECT_TRUE(nullKit->textInputActive);
        EXPECT_EQ(nullKit->textInputLimit, 40u);
        ASSERT_TRUE(std::filesystem::exists(SavePath("buf.png")));
        EXPECT_EQ(reg.record.screenshotPng, ReadAll(SavePath("buf.png")));
        EXPECT_FALSE(reg.record.screenshotPng.empty());

        // Typing: committed text, the composition after it, the prompt above.
        nullKit->textInput = {"ゆき", "かぜ", false};
        // Neither Enter nor a click has come, so however many frames pass, the registration must
        // stay at the comment.
        Frame(3);
        EXPECT_EQ(driver->step, 0);
        const auto* prompt = Text("全角20文字以内でコメントできます。（Enterキーでも終了）");
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->x, 200);
        EXPECT_EQ(prompt->y, 188);
        const auto* committed = Text("ゆき");
        const auto* composing = Text("かぜ");
        ASSERT_TRUE(committed && composing);
        EXPECT_EQ(committed->x, 200);
        EXPECT_EQ(committed->y, 206);
        EXPECT_EQ(composing->y, 206);
        // The composition starts where the committed text ends, so its place depends on the width
        // of that text in the font it was drawn with.
        EXPECT_EQ(composing->x, 200 + kit().Fonts().Width(committed->font, "ゆき"));
        const auto* floorText = Text("37F");
        ASSERT_NE(floorText, nullptr);
        EXPECT_EQ(floorText->x, 312);
        EXPECT_EQ(floorText->y, 100);
        EXPECT_TRUE(Visible(reg.okButton));
        EXPECT_FALSE(Visible(reg.registerButton) || Visible(reg.skipButton) || Visible(reg.tweetButton));

        nullKit->textInput = {typed, "", false};
        if (tc.enter) {
            nullKit->textInput.done = true;
            Frame();
        } else {
            Click(660, 240);
        }
        ASSERT_EQ(driver->step, 1);
        EXPECT_FALSE(nullKit->textInputActive);
        EXPECT_FALSE(Visible(reg.okButton));
        EXPECT_EQ(Text("全角20文字以内でコメントできます。（Enterキーでも終了）"), nullptr);
        // The limit counts CP932 bytes, not UTF-8 ones. The 19 kana at the start take 2 bytes
        // each, 38 in all, and "&#" fills the last two, so the kept comment ends in "&#".
        const std::string kept = cp932::CutUtf8(typed, 40);
        EXPECT_EQ(cp932::ByteLength(kept), 40u);
        EXPECT_EQ(reg.record.Comment(), kept);
        // The comment ended in the last frame. ButtonStep() first runs in this one, so only now
        // can the buttons be visible.
        Frame();
        EXPECT_TRUE(Visible(reg.registerButton) && Visible(reg.skipButton) && Visible(reg.tweetButton));
        ASSERT_NE(Text("「" + kept + "」"), nullptr);

        // Sharing is spread over two frames: the first draws the notice with the buttons hidden,
        // the second opens the link. Afterwards the buttons return and the registration still
        // waits for a choice.
        if (tc.share) {
            Click(536, 200);
            EXPECT_TRUE(reg.sharing);
            Frame();  // the notice, buttons hidden
            EXPECT_NE(Text("Tweet画面を開いています。"), nullptr);
            EXPECT_FALSE(Visible(reg.registerButton) || Visible(reg.skipButton) || Visible(reg.tweetButton));
            EXPECT_TRUE(nullKit->openedUrls.empty());
            Frame();  // the link opens
            ASSERT_EQ(nullKit->openedUrls.size(), 1u);
            EXPECT_EQ(nullKit->openedUrls[0], TweetLink(reg.record));
            EXPECT_EQ(Text("Tweet画面を開いています。"), nullptr);
            EXPECT_FALSE(reg.sharing);
            Frame();
            EXPECT_TRUE(Visible(reg.registerButton));
        }

        Click(tc.buttonX, 200);
        ASSERT_EQ(driver->step, 2);
        EXPECT_EQ(Canvas().FindDraw("登録用"), nullptr);
        // The picture file stays on disk whether the record is registered or skipped.
        EXPECT_TRUE(std::filesystem::exists(SavePath("buf.png")));
        if (!tc.registered) {
            EXPECT_EQ(Tags(), (std::vector<std::string>{"a", "b", "c"}));
            continue;
        }
        ASSERT_EQ(Tags(), (std::vector<std::string>{"a", kept, "b", "c"}));
        const RunRecord& r = Ranking()[1];
        // Index 1 plus 1, because older records lie below the new one.
        EXPECT_EQ(r.Int(RunRecord::kReservedAt), 2);
        EXPECT_EQ(r.Int(RunRecord::kFloorAt), 37);
        EXPECT_EQ(r.Int(RunRecord::kMaxHpAt), 120);
        EXPECT_TRUE(r.TimeFlag());
        EXPECT_EQ(r.Int(RunRecord::kTimeAt), 1234567);
        EXPECT_EQ(r.Result(), "無事、踏破。");
        int date[6] = {2026, 12, 15, 9, 5, 7};
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(r.Int(RunRecord::kDateAt + 4 * i), date[i]) << i;
        EXPECT_EQ(r.Magic(0), "火拳");
        EXPECT_EQ(r.Magic(1), "落花");
        // The player has two magics, so the other eight slots must be empty and not hold
        // leftovers.
        for (int i = 2; i < 10; ++i) EXPECT_EQ(r.Magic(i), "") << i;
        EXPECT_EQ(r.screenshotPng, ReadAll(SavePath("buf.png")));
    }
}

// A registration without the pointer: with a pad alone (A presses the
// highlighted OK with an empty comment, then 登録する), and with keys (Enter
// ends the typed comment; the keys typed into it move nothing).
TEST_F(RecordFlowTest, RegistrationWithAPadOrKeysAlone) {
    struct Case {
        const char* name;
        Device device;
        std::string comment;
    } cases[] = {{"pad", Device::Pad, ""}, {"keys", Device::Keyboard, "ゆき"}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        ResetGameState();
        ASSERT_TRUE(StartWithoutTitle());
        Ranking() = {Record(52, "a"), Record(20, "c")};
        // The pointer is parked here and checked again at the end, to show that pad and keys work
        // through the highlight and do not move the pointer.
        nullKit->mouse = {5, 5, false, false};
        auto* driver = new RegistrationDriver();
        MainTaskList().AddTask(driver, 10, "driver", true);
        // The first frame creates the registration, the second is the first to run its comment
        // step.
        Frame(2);
        // Press and release are queued together, then three frames give the screen time to react.
        auto press = [&](int code) {
            nullKit->presses.push_back({tc.device, code, true});
            nullKit->presses.push_back({tc.device, code, false});
            Frame(3);
        };
        const bool pad = tc.device == Device::Pad;
        if (pad) {
            press(kPadA);
        } else {
            nullKit->textInput = {tc.comment, "", false};
            Frame();
            nullKit->textInput.done = true;  // Enter, as the kit reports it while typing
        }
        Frame();
        // Exactly 1, not 2: the press that ends the comment must not go on to press one of the
        // buttons that follow.
        ASSERT_EQ(driver->step, 1);
        // Clears the Enter flag and the typed text, so that neither reaches the button step.
        nullKit->textInput = {};
        Frame();  // the buttons come
        // The highlight comes to the nearest of the three buttons, ツイートする;
        // two steps left is 登録する.
        const int left = pad ? int{kPadLeft} : int{kKeyLeft};
        // The buttons stand at x 264 (登録する), 400 (登録しない) and 536 (ツイートする), so two steps left lead
        // from the last to the first.
        press(left);
        press(left);
        press(pad ? int{kPadA} : int{kKeyEnter});
        EXPECT_EQ(driver->step, 2);
        // Skipping would end in step 2 as well. Three entries show that the record was really
        // registered, and the empty list of opened links that the highlight had left ツイートする.
        ASSERT_EQ(Ranking().size(), 3u);
        EXPECT_EQ(Ranking()[1].Comment(), tc.comment);
        EXPECT_TRUE(nullKit->openedUrls.empty());
        EXPECT_EQ(nullKit->mouse.x, 5);  // the pointer never moved
    }
}

// ---------------------------------------------------------------- record table

class RecordTableTest : public RecordFlowTest {
protected:
    // Record i gets floor 100 - i and so rank i + 1. The list is already in ranking order, which
    // is why it is filled directly without InsertRecord().
    void Open(int records) {
        Ranking().clear();
        for (int i = 0; i < records; ++i) {
            RunRecord r = Record(100 - i, testing_support::Numbered("r", i));
            // A screenshot as the registration keeps it.
            r.screenshotPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x03\xc0\0\0\x02\x1c", 24);
            Ranking().push_back(r);
        }
        // A task with an update counter, added next to the table. As long as the table is open the
        // counter has to stay at 0.
        behind = new Probe();
        behind->onUpdate = [this] { ++behindUpdates; };
        MainTaskList().AddTask(behind, 10, "behind", true);
        table = new CRecordTable();
        MainTaskList().AddTask(table, 3, "record", true);
        Point(0, 0);
        Frame();
    }
    int ShownRecordButtons() const {
        int n = 0;
        for (CButton* b : table->recordButtons) n += Visible(b) ? 1 : 0;
        return n;
    }
    // Rank numbers are recognised by their column, x 152, and by being all digits. The test for an
    // empty text is needed because all_of accepts one and stoi would then throw.
    std::vector<int> Ranks() const {
        std::vector<int> ranks;
        for (const auto& t : nullKit->texts)
            if (t.x == 152 && !t.text.empty() && std::all_of(t.text.begin(), t.text.end(), ::isdigit))
                ranks.push_back(std::stoi(t.text));
        return ranks;
    }
    CRecordTable* table = nullptr;
    Probe* behind = nullptr;
    int behindUpdates = 0;
};

TEST_F(RecordTableTest, PagesOfFiveAndTheDetailView) {
    Open(11);
    // 次へ and 前へ share one column, so both are clicked at nextX.
    const int nextX = 800, nextY = 450, prevY = 482, backX = 880, backY = 470;
    EXPECT_EQ(ShownRecordButtons(), 5);
    EXPECT_TRUE(Visible(table->nextButton));
    EXPECT_FALSE(Visible(table->prevButton));
    EXPECT_FALSE(Visible(table->tweetButton));
    EXPECT_EQ(Ranks(), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_NE(Text("登頂の記録"), nullptr);
    EXPECT_EQ(TextY("100F"), 80);
    // Rows start at y 80 and are 88 apart. The fifth record, floor 96, is at 80 + 352 = 432.
    EXPECT_EQ(TextY("96F"), 80 + 88 * 4);

    Click(nextX, nextY);
    Click(nextX, nextY);
    Frame();
    // Eleven records make pages of 5, 5 and 1, so page 2, counted from 0, is the last.
    EXPECT_EQ(table->page, 2);
    EXPECT_EQ(ShownRecordButtons(), 1);
    EXPECT_FALSE(Visible(table->nextButton));
    EXPECT_TRUE(Visible(table->prevButton));
    EXPECT_EQ(Ranks(), (std::vector<int>{11}));
    Click(nextX, nextY);  // hidden: nothing happens
    EXPECT_EQ(table->page, 2);

    // The last record in detail: its screenshot over the whole screen, no "次へ".
    Click(400, 100);
    EXPECT_EQ(table->mode, 1);
    // The index runs through the whole ranking: page 2 times 5 plus row 0. Its floor is 100 - 10 =
    // 90, the text looked for below.
    EXPECT_EQ(table->selected, 10);
    Frame();
    EXPECT_EQ(ShownRecordButtons(), 0);
    EXPECT_TRUE(Visible(table->tweetButton));
    EXPECT_FALSE(Visible(table->nextButton));
    EXPECT_TRUE(Visible(table->prevButton));
    EXPECT_EQ(TextY("90F"), 90);
    bool fullScreen = false;
    for (const auto& d : nullKit->drawn)
        fullScreen |= d.kind == NullKit::DrawKind::Stretched && d.x == 0 && d.y == 0 && d.x2 == 960 && d.y2 == 540;
    EXPECT_TRUE(fullScreen);
    Click(nextX, nextY);
    EXPECT_EQ(table->selected, 10);
    Click(nextX, prevY);
    Click(nextX, prevY);
    EXPECT_EQ(table->selected, 8);
    EXPECT_TRUE(Visible(table->nextButton));
    Click(backX, backY);  // back to the page of record 8
    Frame();
    EXPECT_EQ(table->mode, 0);
    // Going back opens the page that holds the record last shown, not the one the detail view was
    // entered from: 8 / 5 = 1, with ranks 6 to 10.
    EXPECT_EQ(table->page, 1);
    EXPECT_EQ(table->selected, -1);
    EXPECT_EQ(Ranks(), (std::vector<int>{6, 7, 8, 9, 10}));

    // The first record: no "前へ".
    Click(nextX, prevY);
    EXPECT_EQ(table->page, 0);
    Click(400, 100);
    Frame();
    EXPECT_EQ(table->selected, 0);
    EXPECT_FALSE(Visible(table->prevButton));
    Click(nextX, prevY);
    EXPECT_EQ(table->selected, 0);
    Click(nextX, nextY);
    EXPECT_EQ(table->selected, 1);
    Click(backX, backY);
    EXPECT_EQ(table->page, 0);

    // Nothing behind the table ran while it was open; "戻る" closes it.
    EXPECT_EQ(behindUpdates, 0);
    // The same button has two uses: in the detail view it returns to the list, in the list it
    // closes the table and lets the task behind run again.
    Click(backX, backY);
    EXPECT_EQ(MainTaskList().FindTask("record"), nullptr);
    EXPECT_EQ(Canvas().FindDraw("ranking"), nullptr);
    Frame();
    EXPECT_GT(behindUpdates, 0);
}

// Page Down and Page Up (a pad's Back and Y) turn the list's pages and step
// through the detail view like 次へ and 前へ, and stop where those are hidden.
TEST_F(RecordTableTest, PageKeysTurnThePagesAndTheRecords) {
    Open(11);
    auto page = [&](Device d, int code, int times = 1) {
        for (int i = 0; i < times; ++i) {
            nullKit->presses.push_back({d, code, true});
            nullKit->presses.push_back({d, code, false});
            Frame();
        }
    };
    const Device K = Device::Keyboard, P = Device::Pad;
    page(K, kKeyPageDown);
    EXPECT_EQ(table->page, 1);
    // One press reaches the last page from page 1. The other two must have no effect.
    page(P, kPadBack, 3);  // the third page is the last
    EXPECT_EQ(table->page, 2);
    EXPECT_EQ(Ranks(), (std::vector<int>{11}));
    page(K, kKeyPageUp);
    EXPECT_EQ(table->page, 1);
    page(P, kPadY, 2);
    EXPECT_EQ(table->page, 0);

    Click(400, 100 + 88);  // the second record
    ASSERT_EQ(table->mode, 1);
    page(K, kKeyPageDown, 2);
    EXPECT_EQ(table->selected, 3);
    // Three steps lead from record 3 to record 0. The two left over must neither wrap around nor
    // leave the detail view.
    page(K, kKeyPageUp, 5);
    EXPECT_EQ(table->selected, 0);
    EXPECT_EQ(table->mode, 1);
}

TEST_F(RecordTableTest, SharingFromTheDetailView) {
    Open(3);
    // Ten pixels into the second row, which begins at 80 + 88, so record 1 is chosen.
    Click(400, 80 + 88 + 10);
    ASSERT_EQ(table->selected, 1);
    Click(860, 420);
    EXPECT_TRUE(table->sharing);
    Frame();
    EXPECT_NE(Text("Tweet画面を開いています。"), nullptr);
    EXPECT_FALSE(Visible(table->backButton) || Visible(table->tweetButton));
    EXPECT_TRUE(nullKit->openedUrls.empty());
    Frame();
    ASSERT_EQ(nullKit->openedUrls.size(), 1u);
    EXPECT_EQ(nullKit->openedUrls[0], TweetLink(Ranking()[1]));
    EXPECT_FALSE(table->sharing);
    EXPECT_EQ(table->share, nullptr);
    Frame();
    EXPECT_EQ(Text("Tweet画面を開いています。"), nullptr);
    EXPECT_TRUE(Visible(table->backButton) && Visible(table->tweetButton));
    // The link must be opened once per click, not again in each later frame.
    EXPECT_EQ(nullKit->openedUrls.size(), 1u);
    EXPECT_EQ(behindUpdates, 0);
}

TEST_F(RecordTableTest, AnEmptyRankingShowsOnlyTheWayBack) {
    Open(0);
    EXPECT_EQ(ShownRecordButtons(), 0);
    EXPECT_FALSE(Visible(table->nextButton) || Visible(table->prevButton));
    EXPECT_TRUE(Visible(table->backButton));
    Click(880, 470);
    EXPECT_EQ(MainTaskList().FindTask("record"), nullptr);
}

// ---------------------------------------------------------------- the real kit's text input

TEST(SdlKitTextInput, KeepsToTheByteLimitAndShowsTheComposition) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlKit k;
    ASSERT_TRUE(k.Init(KitConfig{}));
    // The limit is in CP932 bytes, and 0 means none. Text is taken character by character: with
    // limit 40, 19 kana fill 38 bytes, と fits, and な and the "a" after it are refused. With limit
    // 5, "abc" and あ fill it exactly. Nothing may carry over from one case to the next.
    struct Case {
        size_t limit;
        std::vector<std::string> typed;
        std::string kept;
    } cases[] = {
        {40, {"あいうえおかきくけこ", "さしすせそたちつて", "とな", "a"}, "あいうえおかきくけこさしすせそたちつてと"},
        {5, {"abcあい", "d"}, "abcあ"},
        {6, {"ab😀cd", "ef"}, "abcdef"},  // no CP932 form: not taken
        {0, {"緋陵の塔", "へようこそ、ruz"}, "緋陵の塔へようこそ、ruz"},
    };
    for (const Case& tc : cases) {
        k.Input().StartTextInput(tc.limit);
        // The pieces queue up as separate events, and a single ProcessMessages() call takes them
        // all in.
        for (const std::string& t : tc.typed) k.PushText(t);
        ASSERT_TRUE(k.Input().ProcessMessages());
        EXPECT_EQ(k.Input().TextInput().text, tc.kept) << tc.limit;
        k.Input().StopTextInput();
    }

    // Enter during a composition belongs to the input method.
    k.Input().StartTextInput(40);
    k.PushText("ひ");
    k.PushComposition("りょうのとう");
    ASSERT_TRUE(k.Input().ProcessMessages());
    // The composition is kept apart from the committed text and does not count as typed yet.
    EXPECT_EQ(k.Input().TextInput().text, "ひ");
    EXPECT_EQ(k.Input().TextInput().composition, "りょうのとう");
    k.PushKey('\r');
    ASSERT_TRUE(k.Input().ProcessMessages());
    EXPECT_FALSE(k.Input().TextInput().done);
    // Committed text is appended to what was there and ends the composition, so the next Enter
    // finishes the input.
    k.PushText("陵の塔");
    ASSERT_TRUE(k.Input().ProcessMessages());
    EXPECT_EQ(k.Input().TextInput().text, "ひ陵の塔");
    EXPECT_EQ(k.Input().TextInput().composition, "");
    k.PushKey('\r');
    ASSERT_TRUE(k.Input().ProcessMessages());
    EXPECT_TRUE(k.Input().TextInput().done);
    k.Input().StopTextInput();
    k.Shutdown();
}
