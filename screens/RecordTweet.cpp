/*
 * Turns a run record into a web link with a prepared tweet and opens it in the browser. TweetText
 * joins encoded pieces, TweetLink puts them into the address, and CRecordTweet::Step opens it on
 * its second call. The notice reads the share's state through a pointer and draws itself only
 * between those two calls.
 */
#include "screens/RecordTweet.h"

#include <cstdio>

#include "kernel/Canvas.h"
#include "platform/Kit.h"

namespace {
constexpr const char* kIntent = "https://twitter.com/intent/tweet";
constexpr const char* kHashtag = "緋陵の塔";
constexpr const char* kNotice = "Tweet画面を開いています。";
// The fixed escapes of the text: a space and a line break.
constexpr const char* kSpace = "%20";
constexpr const char* kBreak = "%0a";

std::string Two(int n) {
    // A 32-bit int takes at most 11 characters and the terminator, so 16 bytes are enough.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}
}  // namespace

std::string UrlEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: a signed one above 127 would give a negative index into hex. For
    // example, 階 is the bytes E9 9A 8E and becomes %E9%9A%8E.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string TimeText(int t) {
    if (t <= 60) return "TIME : 計測不能";
    // 83456 ms gives 1 minute, 83 % 60 = 23 seconds and 8345 % 100 = 45 hundredths: 01'23''45.
    int minutes = t / 60000, seconds = t / 1000 % 60, hundredths = t / 10 % 100;
    if (minutes > 999) {
        minutes = 999;
        seconds = 59;
        hundredths = 99;
    }
    return "TIME : " + Two(minutes) + "'" + Two(seconds) + "''" + Two(hundredths);
}

// Each piece is encoded once as it is added. The fixed escapes are joined on raw, because encoding
// them again would turn their % into %25.
std::string TweetText(const RunRecord& r) {
    auto date = [&](int i) { return std::to_string(r.Int(RunRecord::kDateAt + 4 * static_cast<size_t>(i))); };
    std::string s = UrlEncode(date(0) + "年" + date(1) + "月" + date(2) + "日" + date(3) + "時" + date(4) + "分");
    s += kSpace + UrlEncode("到達階:") + kSpace + std::to_string(r.Int(RunRecord::kFloorAt)) + UrlEncode("階") + kSpace;
    if (r.TimeFlag()) s += UrlEncode(TimeText(r.Int(RunRecord::kTimeAt)));
    s += kBreak + UrlEncode(r.Result()) + kBreak;
    s += UrlEncode("魔法：") + kSpace;
    for (int i = 0; i < RunRecord::kMagicSlots; ++i) s += UrlEncode(r.Magic(i)) + kSpace;
    s += kBreak;
    std::string comment = r.Comment();
    if (!comment.empty()) s += UrlEncode("「") + kSpace + UrlEncode(comment + " ") + kSpace + UrlEncode("」") + kBreak;
    return s;
}

std::string TweetLink(const RunRecord& record) {
    // TweetText is already encoded, so just the hashtag is encoded here.
    return std::string(kIntent) + "?text=" + TweetText(record) + "&hashtags=" + UrlEncode(kHashtag);
}

CDrawRecordTweet::CDrawRecordTweet(const int* state)
    : state(state), window("data/image/window/window1.png", 380, 262, 200, 16) {
    window.visible = true;
}

void CDrawRecordTweet::Draw() {
    // The pointer leads into the share that owns this notice, so that share must outlive it.
    if (!state || *state != CRecordTweet::kOpening) return;
    window.Draw();
    font.DrawText(kNotice, window.x, window.y, Rgb(255, 255, 255));
}

// The canvas takes ownership of the notice. The destructor removes it there before the state it
// points to is gone.
CRecordTweet::CRecordTweet(const RunRecord& record) : record(record), notice(new CDrawRecordTweet(&state)) {
    Canvas().AddDraw(notice, 5003, "", true);
}

CRecordTweet::~CRecordTweet() { Canvas().RemoveDraw(notice); }

// The first call only changes the state, leaving a frame for the notice to be drawn before the
// browser opens. The second resets the state to 0, so the same object can share again.
int CRecordTweet::Step() {
    if (state == 0) {
        state = kOpening;
        return 0;
    }
    if (state == kOpening) {
        kit().Desktop().OpenUrl(TweetLink(record));
        state = 0;
        return 1;
    }
    return 0;
}
