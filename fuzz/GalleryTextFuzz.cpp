// A gallery material's text (data/gallery/Tower.txt, the first material's):
// the browser opens its reading window, which draws it every frame; closed
// and opened again.
#include "fuzz/DataFuzz.h"
#include "persistence/Gallery.h"
#include "screens/BrowseGallery.h"

HIRYO_FUZZ_TARGET(GalleryText) {
    datafuzz::Reset();  // every material unlocked
    datafuzz::PutData("data/gallery/Tower.txt", data, size);
    if (datafuzz::Start()) {
        MainTaskList().AddTask(new CBrowseGallery(), 4, "資料週", true);
        datafuzz::Frames(2);
        for (int round = 0; round < 2; ++round) {
            int x, y;
            CBrowseGallery::EntryPosition(0, x, y);
            datafuzz::Click(x + 16, y + 16);
            datafuzz::Click(640 + 240 - 144 + 32, 32 + 200 - 40 + 16);  // 閲覧
            datafuzz::Frames(4);
            datafuzz::Click(32 + 896 - 128 + 60, 32 + 476 - 32 + 12);  // 閉じる
        }
    }
    datafuzz::End();
    return 0;
}
