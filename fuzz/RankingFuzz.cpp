// save/ranking<i>.dat and save/ranking<i>.png: the run records and their
// screenshots. One input holds several files: a count byte, then per file a
// position byte (0..31; 30 and 31 lie past the list) and two 24-bit
// lengths, the record's and the screenshot's (0: no file, else the length
// + 1), then the files' bytes in that order, cut at the input's end.
// The ranking is read at start-up, a finished climb's record (with its
// screenshot) is put in and the ranking written; then the ranking screen
// shows a page of boards and each record in detail, shares one, and a
// second read must find what was written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/RankingInput.h"
#include "game/Startup.h"
#include "kernel/TaskList.h"
#include "persistence/Ranking.h"
#include "platform/NullKit.h"
#include "platform/SaveFiles.h"
#include "screens/RecordTable.h"
#include "screens/Title.h"

namespace {
// The record a finished climb registers, its screenshot taken as the game does.
RunRecord Finished() {
    RunRecord r;
    if (savefiles::EnsureSaveDir() &&
        kit().Screen().SaveScreenshot(0, 0, 960, 540, savefiles::FullPath("save/buf.png")))
        savefiles::Read("save/buf.png", r.screenshotPng, savefiles::kScreenshotCap);
    LocalDateTime now = kit().Clock().LocalNow();
    int date[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    rankinginput::FillFinished(r, date);
    return r;
}
}  // namespace

HIRYO_FUZZ_TARGET(Ranking) {
    fuzzing::Prepare();
    rankinginput::PutFiles(data, size);

    auto& k = static_cast<NullKit&>(kit());
    if (StartMainTaskList()) {  // reads the ranking with the settings
        CTaskList& tasks = MainTaskList();
        tasks.RemoveTask(FindTitle());
        InsertRecord(Finished());
        SaveRanking();

        tasks.AddTask(new CRecordTable(), 3, "record", true);
        fuzzing::Point(900, 20);
        fuzzing::Frames(2);
        fuzzing::Click(800, 440 + 20);                              // the next page, when there is one
        fuzzing::Click(800, 476 + 10);                              // and back
        fuzzing::Click(480, 80 + 32);                               // the first record in detail
        for (int i = 0; i < 3; ++i) fuzzing::Click(800, 444 + 10);  // the next records
        fuzzing::Click(860, 412 + 12);                              // share it
        fuzzing::Point(900, 20);
        fuzzing::Frames(3);
        fuzzing::Click(896, 476);  // back to the list
        fuzzing::Click(896, 476);  // and out
        k.openedUrls.clear();

        const size_t saved = std::min<size_t>(Ranking().size(), 30);
        LoadRanking();
        if (Ranking().size() != saved) {
            std::fprintf(stderr, "Ranking: %zu records written, %zu read back\n", saved, Ranking().size());
            std::abort();
        }
        RunExitSequence();
    }
    k.mouse = {};
    ResetGameState();
    return 0;
}
