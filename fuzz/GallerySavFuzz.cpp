// save/gallery.sav: the gallery's counters and unlock flags, loaded when the
// session starts; the unlock checks run, the browser shows every material
// (and the statistics page), the title comes back, and the counters grow and
// are written as a climb does.
#include <algorithm>

#include "fuzz/DataFuzz.h"
#include "persistence/Gallery.h"
#include "screens/BrowseGallery.h"

HIRYO_FUZZ_TARGET(GallerySav) {
    datafuzz::Reset();
    fuzzing::PutFile("save/gallery.sav", data, size);
    if (datafuzz::Start()) {
        datafuzz::Frames(2);
        MainTaskList().AddTask(new CBrowseGallery(), 4, "資料週", true);
        datafuzz::Frames(2);
        for (int i = 0; i < CBrowseGallery::kEntries && MainTaskList().FindTask("資料週"); ++i) {
            int x, y;
            CBrowseGallery::EntryPosition(i, x, y);
            datafuzz::Click(x + 16, y + 16);
            if (!Gallery().Unlocked(i) || Gallery().Key(i) == "Ending") continue;
            datafuzz::Click(640 + 240 - 144 + 32, 32 + 200 - 40 + 16);  // 閲覧
            datafuzz::Click(32 + 896 - 128 + 60, 32 + 476 - 32 + 12);   // 閉じる
        }
        datafuzz::Point(0, 0);
        datafuzz::Frames(1);
        datafuzz::Click(880 - 80, 32 + 476 - 32);  // タイトルへ戻る
        datafuzz::Frames(2);
        CGallery& g = Gallery();
        for (CGallery::Counter c : {CGallery::kRuns, CGallery::kEnemies, CGallery::kSpells, CGallery::kDefeats})
            g.Add(c, 1 + c);
        g.Set(CGallery::kHighestFloor, std::max(g.Get(CGallery::kHighestFloor), 7));
        datafuzz::Frames(2);
        g.Write();
    }
    datafuzz::End();
    return 0;
}
