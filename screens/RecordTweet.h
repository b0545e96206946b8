// Sharing a run record: the tweet text and the link to the Twitter web
// intent, the share request that opens the link in the browser, and the
// notice shown while it does.
#pragma once

#include <string>

#include "kernel/Font.h"
#include "kernel/GameObject.h"
#include "persistence/Ranking.h"
#include "ui/Window.h"

// Percent-encodes UTF-8 text for a query value: every byte but letters,
// digits and "-._~" becomes %XX, so no character can end the value.
std::string UrlEncode(const std::string& text);

// "TIME : mm'ss''cc" (each number at least two digits, capped at
// 999'59''99), or "TIME : 計測不能" for 60 ms or less.
std::string TimeText(int playTimeMs);

// The text parameter of the link, already encoded: the record's date, floor,
// time (clears only), result, the ten magics and the comment, with "%20" for
// a space and "%0a" for a line break.
std::string TweetText(const RunRecord& record);

// https://twitter.com/intent/tweet?text=<TweetText>&hashtags=<緋陵の塔>
std::string TweetLink(const RunRecord& record);

// The notice "Tweet画面を開いています。", drawn while its request opens the link.
class CDrawRecordTweet : public CDraw {
public:
    explicit CDrawRecordTweet(const int* state);
    void Draw() override;

    const int* state;
    CWindow window;
    CFont font{14, 1};
};

// One share of a record: the first Step shows the notice, the second opens
// the link and reports done. The notice is in the canvas while it lives.
class CRecordTweet {
public:
    static constexpr int kOpening = 2;

    explicit CRecordTweet(const RunRecord& record);
    ~CRecordTweet();
    CRecordTweet(const CRecordTweet&) = delete;
    CRecordTweet& operator=(const CRecordTweet&) = delete;

    // 1 once the link has been opened, else 0; called once per frame.
    int Step();

    RunRecord record;
    int state = 0;
    CDrawRecordTweet* notice;
};
