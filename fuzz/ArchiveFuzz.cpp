// data.dat: the keyed archive of the data tree, found before the loose files.
// The input is written as the archive of the fuzzer's data root; then the
// game's readers go through it: texts whole and as lines, the enemy table,
// the gallery materials, images and a sound through the kit's loaders.
// The key is fixed here, so that the committed archives open in any build.
#include <string>
#include <vector>

#include "fuzz/ArchiveInput.h"
#include "fuzz/DataFuzz.h"
#include "magic/MagicBuilder.h"
#include "persistence/Gallery.h"
#include "platform/DataText.h"

namespace {
using archiveinput::kKey;
using archiveinput::kTexts;
constexpr const char* kImages[] = {"data/image/window/Window1.png", "data/image/window/AchieveWindow.png"};
constexpr const char* kSounds[] = {"data/SE/Attack1.wav", "data/BGM/famiconsmile.ogg"};
}  // namespace

HIRYO_FUZZ_TARGET(Archive) {
    static const bool keyed = [] {
        datafuzz::Root();
        datafiles::SetArchiveKey(kKey);
        return true;
    }();
    (void)keyed;
    datafuzz::Reset();
    datafuzz::PutData("data.dat", data, size);
    std::string bytes;
    std::vector<std::string> lines;
    for (const char* path : kTexts) {
        datafiles::Exists(path);
        datafiles::Read(path, bytes);
        lines.clear();
        datafiles::ReadLines(path, CDistribution::kLineBytes, lines);
        lines.clear();
        ReadDataText(path, 256, lines);
    }
    {
        CDistribution enemies(100, "data/distribution/Tower1/enemy.csv");
        for (int floor = 1; floor <= 100; floor += 33) enemies.Pick(floor);
    }
    Gallery().ReadMaterials();
    for (const char* path : kImages) {
        int handle = kit().Images().Load(path);
        int w = 0, h = 0;
        if (handle >= 0 && kit().Images().Size(handle, w, h)) kit().Images().Draw(handle, 0, 0, false);
        if (handle >= 0) kit().Images().Delete(handle);
        for (int cell : kit().Images().LoadCells(path, 16, 16)) kit().Images().Delete(cell);
    }
    for (const char* path : kSounds) {
        int handle = kit().Audio().Load(path);
        if (handle >= 0) kit().Audio().Delete(handle);
    }
    datafuzz::DropData("data.dat");
    datafuzz::End();
    return 0;
}
