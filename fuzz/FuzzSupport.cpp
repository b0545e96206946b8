#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "fuzz/FuzzTarget.h"
#include "kernel/TaskList.h"
#include "platform/DataFiles.h"
#include "platform/NullKit.h"
#include "platform/SaveFiles.h"

namespace fuzzing {
namespace {
// The fuzzing folder goes with the process; it owns the path so that the
// path outlives nothing it needs at exit.
struct HomeFolder {
    std::string path;
    ~HomeFolder() {
        if (!path.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    }
} home;
std::string& HomeDir() { return home.path; }
}  // namespace

void Prepare() {
    if (!HomeDir().empty()) return;
    std::string dir = std::filesystem::temp_directory_path().string() + "/hiryo-fuzz-" + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir + "/save", ec);
    HomeDir() = dir;
    ::setenv("HIRYO_HOME", dir.c_str(), 1);
    auto kit = std::make_unique<NullKit>();
    kit->recordDraws = false;
    SetKit(std::move(kit));
    datafiles::SetRoots(datafiles::DefaultRoots());
}

const std::string& Home() { return HomeDir(); }

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::path p(path);
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::filesystem::remove(p, ec);
    if (FILE* f = std::fopen(p.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

void PutFile(const std::string& relPath, const uint8_t* data, size_t size) {
    WriteBytes(HomeDir() + "/" + relPath, data, size);
    savefiles::AllowWrite(relPath);
}

void DropFile(const std::string& relPath) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(HomeDir()) / relPath, ec);
    savefiles::AllowWrite(relPath);
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) MainTaskList().RunFrame();
}

void Point(int x, int y, bool left, bool right) { static_cast<NullKit&>(kit()).mouse = {x, y, left, right}; }

void Click(int x, int y, bool right) {
    Point(x, y);
    Frames(1);
    Point(x, y, !right, right);
    Frames(1);
    Point(x, y);
    Frames(1);
}

}  // namespace fuzzing

// The fuzzing programs write thousands of save files a second into a folder
// that is thrown away: syncing them to the disk would only slow them down.
extern "C" int fsync(int) { return 0; }
extern "C" int fdatasync(int) { return 0; }
