// A gallery material's text alone (data/gallery/Tower.txt, the first
// material's): the reading window reads it by its key and draws it once; no line
// may hold more than the window's line bytes.
#include "fuzz/FastFuzz.h"
#include "platform/Cp932.h"
#include "screens/DrawText.h"

HIRYO_FUZZ_TARGET(GalleryTextRead) {
    fastfuzz::Begin();
    fastfuzz::DefaultFont();
    fastfuzz::PutData("data/gallery/Tower.txt", data, size);
    {
        CDrawText reading(nullptr, "塔", "Tower");
        fastfuzz::Unframed(reading);
        for (const std::string& line : reading.lines)
            if (cp932::FromUtf8(line).size() > CDrawText::kLineBytes)
                fastfuzz::Broken("GalleryTextRead",
                                 "a line of " + std::to_string(cp932::FromUtf8(line).size()) + " bytes");
        reading.Draw();
    }
    fastfuzz::End();
    return 0;
}
