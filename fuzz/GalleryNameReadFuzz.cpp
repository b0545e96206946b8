// data/gallery/GalleryName.txt alone: the materials' names, conditions,
// comments and keys are read in groups of four, each one at most 256 bytes;
// the materials' reading windows open their texts by their keys and are drawn.
#include "fuzz/FastFuzz.h"
#include "persistence/Gallery.h"
#include "platform/Cp932.h"
#include "screens/DrawText.h"

namespace {
constexpr int kWindows = 6;
}  // namespace

HIRYO_FUZZ_TARGET(GalleryNameRead) {
    fastfuzz::Begin();
    fastfuzz::DefaultFont();
    fastfuzz::PutData(CGallery::kMaterialFile, data, size);
    CGallery& g = Gallery();
    g.ReadMaterials();
    const size_t names = g.materialNames.size(), keys = g.materialKeys.size();
    if (names > static_cast<size_t>(CGallery::kMaterials) || g.materialConditions.size() > names ||
        g.materialComments.size() > g.materialConditions.size() || keys > g.materialComments.size() || names > keys + 1)
        fastfuzz::Broken("GalleryNameRead", "the groups of four are out of step");
    for (int i = 0; i < CGallery::kMaterials; ++i) {
        for (const std::string* text : {&g.Name(i), &g.Condition(i), &g.Comment(i), &g.Key(i)})
            if (cp932::FromUtf8(*text).size() > 256)
                fastfuzz::Broken("GalleryNameRead", "material " + std::to_string(i) + " has a text past 256 bytes");
        if (g.Key(i) == "Ending") continue;  // no text of the gallery
        // A window is the same code for every plain key: the first few
        // materials' windows open, and every other one with a key that is no plain name.
        if (i >= kWindows && (g.Key(i).empty() || IsPlainFileName(g.Key(i)))) continue;
        CDrawText reading(nullptr, g.Name(i), g.Key(i));
        fastfuzz::Unframed(reading);
        reading.Draw();
    }
    fastfuzz::End();
    return 0;
}
