// save/begin.dat alone: the beginner towers' cleared flags are loaded, read
// as the select screen and the gallery's unlock checks read them, written
// back, and read again: the flags must come back as they were written.
#include "fuzz/FastFuzz.h"
#include "persistence/Gallery.h"
#include "persistence/Save.h"
#include "screens/DrawBeginnerTower.h"

HIRYO_FUZZ_TARGET(BeginDatRead) {
    fastfuzz::Begin();
    fuzzing::PutFile("save/begin.dat", data, size);
    LoadBeginFlags();
    const CSave& s = SaveRecord();
    const int run = s.BeginnerClearedRun();
    if (run < 0 || run > static_cast<int>(CSave::kBeginnerTowers))
        fastfuzz::Broken("BeginDatRead", "towers cleared in a row: " + std::to_string(run));
    for (int n = 0; n <= static_cast<int>(CSave::kBeginnerTowers) + 1; ++n) {
        (void)s.BeginnerCleared(n);
        (void)BeginnerTowerCleared(n - 1);
    }
    Gallery().Update();  // unlocks (and writes) by the towers cleared in a row
    if (SaveBeginFlags()) {
        const auto written = s.beginnerFlags;
        LoadBeginFlags();
        if (SaveRecord().beginnerFlags != written)
            fastfuzz::Broken("BeginDatRead", "the written flags read back different");
    }
    fastfuzz::End();
    return 0;
}
