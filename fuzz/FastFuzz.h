// Shared by the fast targets: each runs one reader on its own, without the
// game's start-up. The fuzzing folder and the data root are made once per
// process; every input starts on a fresh NullKit seeded 1 with empty lists,
// and leaves nothing behind for the next one.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "fuzz/DataFuzz.h"
#include "game/Startup.h"
#include "kernel/Font.h"
#include "kernel/TaskList.h"
#include "platform/DataFiles.h"
#include "platform/NullKit.h"
#include "ui/Window.h"

namespace fastfuzz {

// A clean game state (the game's hooks installed) on a fresh NullKit (k,
// when given).
inline NullKit& Begin(std::unique_ptr<NullKit> k = nullptr) {
    datafuzz::Root();
    if (!k) k = std::make_unique<NullKit>();
    k->recordDraws = false;
    k->Random().Seed(1);
    NullKit& null = *k;
    SetKit(std::move(k));
    ResetGameState();
    datafiles::ForgetReports();
    return null;
}

// Images whose sizes are read from the data files once per process, for
// the targets whose input is no image: the game's own images do not change
// between inputs, and reading their headers was a fifth of the time.
class CachedImages : public NullImages {
public:
    using NullImages::NullImages;
    int Load(const std::string& path) override {
        static std::map<std::string, std::pair<int, int>> sizes;
        auto it = sizes.find(path);
        if (it != sizes.end()) return Add(path, it->second.first, it->second.second);
        int handle = NullImages::Load(path);
        int w, h;
        if (handle >= 0 && Size(handle, w, h)) sizes[path] = {w, h};
        return handle;
    }
};

inline void CacheImages(NullKit& k) { k.Use(std::make_unique<CachedImages>(k)); }

// A NullKit with CachedImages, for Begin.
inline std::unique_ptr<NullKit> KitWithCachedImages() {
    auto k = std::make_unique<NullKit>();
    CacheImages(*k);
    return k;
}

// Writes bytes as the data root's file relPath. The folder listings are
// forgotten only when the file is new to them: the file's bytes are read
// anew on every read, its name stays listed.
inline void PutData(const std::string& relPath, const uint8_t* data, size_t size) {
    static std::set<std::string> listed;
    fuzzing::WriteBytes(datafuzz::Root() + "/" + relPath, data, size);
    if (listed.insert(relPath).second) datafiles::ClearCache();
}

// Drops a window's frame: the NullKit draws its tiles into nothing, and
// they are no reader's; the window's text is drawn as before.
inline void Unframed(CWindow& window) {
    delete window.frame;
    window.frame = nullptr;
}

// The default font the start-up registers, for screens that draw text.
inline void DefaultFont() { MainTaskList().RegisterObject("defaultfont", new CFont()); }

inline void End() {
    ResetGameState();
    datafiles::ForgetReports();
}

// A promise of the format broken: said on stderr, and the fuzzer stops.
[[noreturn]] inline void Broken(const char* target, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", target, what.c_str());
    std::abort();
}

}  // namespace fastfuzz
