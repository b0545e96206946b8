// save/gallery.sav alone: the counters and unlock flags are loaded, the
// unlock checks run, the statistics page is built, the counters grow as a
// climb grows them, and the record is written and read again: it must come
// back as it was written.
#include <algorithm>

#include "fuzz/FastFuzz.h"
#include "persistence/Gallery.h"
#include "screens/DrawText.h"

HIRYO_FUZZ_TARGET(GallerySavRead) {
    fastfuzz::Begin();
    fuzzing::PutFile("save/gallery.sav", data, size);
    CGallery& g = Gallery();
    g.Load();
    g.Update();
    for (int i = -1; i <= CGallery::kMaterials; ++i) (void)g.Unlocked(i);
    (void)StatisticsLines();
    for (CGallery::Counter c : {CGallery::kRuns, CGallery::kEnemies, CGallery::kSpells, CGallery::kDefeats})
        g.Add(c, 1 + static_cast<int>(c));
    g.Set(CGallery::kHighestFloor, std::max(g.Get(CGallery::kHighestFloor), 7));
    g.Update();
    if (g.Write()) {
        const auto written = g.record;
        if (!g.Load() || g.record != written)
            fastfuzz::Broken("GallerySavRead", "the written record reads back different");
    }
    fastfuzz::End();
    return 0;
}
