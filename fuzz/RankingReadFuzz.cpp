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
#include "fuzz/RankingInput.h"
#include "persistence/Ranking.h"
#include "screens/RecordTweet.h"

namespace {
RunRecord Finished() {
    RunRecord r;
    const int date[6] = {2026, 12, 15, 12, 0, 0};
    rankinginput::FillFinished(r, date);
    return r;
}
}  // namespace

HIRYO_FUZZ_TARGET(RankingRead) {
    fastfuzz::Begin();
    rankinginput::PutFiles(data, size);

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
