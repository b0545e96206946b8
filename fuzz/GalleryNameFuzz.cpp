// data/gallery/GalleryName.txt: the gallery materials' names, conditions,
// comments and keys, read when the session starts; every material unlocked,
// the browser shows each one's details and opens its text by its key.
#include "fuzz/DataFuzz.h"
#include "persistence/Gallery.h"
#include "screens/BrowseGallery.h"

HIRYO_FUZZ_TARGET(GalleryName) {
    datafuzz::Reset();  // every material unlocked
    datafuzz::PutData(CGallery::kMaterialFile, data, size);
    if (datafuzz::Start()) {
        MainTaskList().AddTask(new CBrowseGallery(), 4, "資料週", true);
        datafuzz::Frames(2);
        for (int i = 0; i < CBrowseGallery::kEntries && MainTaskList().FindTask("資料週"); ++i) {
            int x, y;
            CBrowseGallery::EntryPosition(i, x, y);
            datafuzz::Click(x + 16, y + 16);
            // The ending is no text of the gallery: its key is not opened here.
            if (Gallery().Key(i) == "Ending") continue;
            // The reading window opens on the release and is drawn while the
            // pointer moves to its close button.
            datafuzz::Click(640 + 240 - 144 + 32, 32 + 200 - 40 + 16);  // 閲覧
            datafuzz::Click(32 + 896 - 128 + 60, 32 + 476 - 32 + 12);   // 閉じる
        }
    }
    datafuzz::End();
    return 0;
}
