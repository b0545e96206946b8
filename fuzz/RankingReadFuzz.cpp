// save/ranking<i>.dat and .png alone (the input laid out as for the Ranking
// target: a count byte, then per file a position byte and the record's and
// the screenshot's 24-bit lengths + 1, then their bytes). The ranking is
// loaded, each record's texts and numbers read and its link built as the
// ranking screen does, a finished climb's record put in and the ranking
// written; a second load must find every record as it was written.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/FastFuzz.h"
#include "persistence/Ranking.h"
#include "screens/RecordTweet.h"

namespace {
constexpr int kPositions = 32;

std::string Name(int i, const char* ext) { return "save/ranking" + std::to_string(i) + ext; }

RunRecord Finished() {
    RunRecord r;
    r.SetInt(RunRecord::kFloorAt, 12);
    r.SetInt(RunRecord::kMaxHpAt, 40);
    const int date[6] = {2026, 12, 15, 12, 0, 0};
    for (size_t i = 0; i < 6; ++i) r.SetInt(RunRecord::kDateAt + 4 * i, date[i]);
    r.SetResult("ザコによる攻撃で力尽きる。");
    r.SetComment("もう少しだった");
    r.SetMagic(0, "火拳");
    return r;
}
}  // namespace

HIRYO_FUZZ_TARGET(RankingRead) {
    fastfuzz::Begin();
    for (int i = 0; i < kPositions; ++i) {
        fuzzing::DropFile(Name(i, ".dat"));
        fuzzing::DropFile(Name(i, ".png"));
    }
    size_t at = 0;
    auto take = [&](size_t n) {
        size_t got = std::min(n, size - at);
        at += got;
        return got;
    };
    auto u24 = [&] {
        uint32_t v = 0;
        for (int b = 0; b < 3 && at < size; ++b) v |= static_cast<uint32_t>(data[at++]) << (8 * b);
        return v;
    };
    int files = at < size ? data[at++] : 0;
    struct Entry {
        int pos;
        uint32_t datLen, pngLen;
    };
    std::vector<Entry> entries;
    for (int f = 0; f < files && at < size; ++f) {
        int pos = data[at++] % kPositions;
        uint32_t datLen = u24();
        entries.push_back({pos, datLen, u24()});
    }
    for (const Entry& e : entries) {
        if (e.datLen > 0) {
            size_t from = at;
            fuzzing::PutFile(Name(e.pos, ".dat"), data + from, take(e.datLen - 1));
        }
        if (e.pngLen > 0) {
            size_t from = at;
            fuzzing::PutFile(Name(e.pos, ".png"), data + from, take(e.pngLen - 1));
        }
    }

    LoadRanking();
    for (const RunRecord& r : Ranking()) {
        (void)r.Result();
        (void)r.Comment();
        for (int m = 0; m < RunRecord::kMagicSlots; ++m) (void)r.Magic(m);
        (void)TimeText(r.Int(RunRecord::kTimeAt));
        (void)TweetLink(r);
    }
    InsertRecord(Finished());
    if (SaveRanking()) {
        std::vector<RunRecord> written(Ranking().begin(), Ranking().begin() + std::min<size_t>(Ranking().size(), 30));
        LoadRanking();
        const auto& again = Ranking();
        if (again.size() != written.size())
            fastfuzz::Broken("RankingRead", std::to_string(written.size()) + " records written, " +
                                                std::to_string(again.size()) + " read back");
        for (size_t i = 0; i < written.size(); ++i)
            if (again[i].bytes != written[i].bytes || again[i].screenshotPng != written[i].screenshotPng)
                fastfuzz::Broken("RankingRead", "record " + std::to_string(i) + " reads back different");
    }
    fastfuzz::End();
    return 0;
}
