// Shared by the data-file targets: a data root of the fuzzer's own, searched
// before the game's, where each input is written as the file the game reads;
// a fresh session per input on a fresh NullKit, and the mouse to drive it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "game/Startup.h"
#include "kernel/TaskList.h"
#include "persistence/Gallery.h"
#include "platform/DataFiles.h"
#include "platform/NullKit.h"
#include "screens/Title.h"

namespace datafuzz {

// The fuzzer's data root (made once, placed first among the roots).
inline const std::string& Root() {
    static const std::string root = [] {
        fuzzing::Prepare();
        std::string dir = fuzzing::Home() + "/data-root";
        // The NullKit draws no glyph: a stand-in typeface spares reading the
        // real one (megabytes) for every input.
        const std::string typeface = "typeface";
        fuzzing::WriteBytes(dir + "/data/migmix-2p-bold.ttf", reinterpret_cast<const uint8_t*>(typeface.data()),
                            typeface.size());
        std::vector<std::string> roots = datafiles::DefaultRoots();
        roots.insert(roots.begin(), dir);
        datafiles::SetRoots(roots);
        return dir;
    }();
    return root;
}

// Writes bytes as the root's file relPath ("data/gallery/GalleryName.txt").
inline void PutData(const std::string& relPath, const uint8_t* data, size_t size) {
    fuzzing::WriteBytes(Root() + "/" + relPath, data, size);
    datafiles::ClearCache();
}

inline void PutData(const std::string& relPath, const std::string& bytes) {
    PutData(relPath, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

inline void DropData(const std::string& relPath) {
    fuzzing::RemovePath(Root() + "/" + relPath);
    datafiles::ClearCache();
}

inline NullKit& Null() { return static_cast<NullKit&>(kit()); }

// A clean game state on a fresh NullKit (k, when given) seeded with seed;
// unless keepGallery, a gallery record with every material unlocked.
inline void Reset(uint32_t seed = 1, bool keepGallery = false, std::unique_ptr<NullKit> k = nullptr) {
    Root();
    ResetGameState();
    if (!k) k = std::make_unique<NullKit>();
    k->recordDraws = false;
    k->Random().Seed(seed);
    SetKit(std::move(k));
    ResetGameState();
    datafiles::ForgetReports();
    if (!keepGallery) {
        // Every material unlocked: nothing unlocks (and writes) on the way.
        std::string record(CGallery::kBytes, '\0');
        for (int i = 0; i < CGallery::kMaterials; ++i) record[CGallery::kFlagsAt + static_cast<size_t>(i)] = 1;
        fuzzing::PutFile("save/gallery.sav", reinterpret_cast<const uint8_t*>(record.data()), record.size());
    }
}

// The game's start-up without its first title screen; false when it cannot start.
inline bool Start() {
    if (!StartMainTaskList()) return false;
    MainTaskList().RemoveTask(FindTitle());
    return true;
}

using fuzzing::Click;
using fuzzing::Frames;
using fuzzing::Point;

// Leaves nothing of the input behind for the next one.
inline void End() {
    ResetGameState();
    datafiles::ForgetReports();
}

}  // namespace datafuzz
