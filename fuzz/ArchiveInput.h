// The Archive targets' key and the texts they read back through the archive.
#pragma once

namespace archiveinput {

constexpr const char kKey[] = "FuzzingKeyOfTheDataArchive0123456789FuzzingKeyOfTheDataArchive0123456789FuzzingKeyOfTh";
constexpr const char* kTexts[] = {
    "data/gallery/GalleryName.txt",
    "data/gallery/Tower.txt",
    "data/distribution/Tower1/enemy.csv",
    "data/distribution/Tower1/Fire.csv",
    "data/BeginnerTower/1-10/BeginnerTower-1.csv",
    "data/BeginnerTower/1-10/BeginnerTower-1.txt",
};

}  // namespace archiveinput
