#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "kernel/TaskList.h"
#include "platform/DataFiles.h"
#include "platform/Disk.h"
#include "platform/NullKit.h"
#include "platform/SaveFiles.h"
#ifdef HIRYO_FUZZ_MEMORY_DISK
#include "fuzz/MemoryDisk.h"
#endif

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
#ifdef HIRYO_FUZZ_MEMORY_DISK
    memorydisk::Mount(dir);
    disk::MakeFolder(dir + "/save");
#else
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir + "/save", ec);
#endif
    HomeDir() = dir;
    ::setenv("HIRYO_HOME", dir.c_str(), 1);
    auto kit = std::make_unique<NullKit>();
    kit->recordDraws = false;
    SetKit(std::move(kit));
    datafiles::SetRoots(datafiles::DefaultRoots());
}

const std::string& Home() { return HomeDir(); }

void RemovePath(const std::string& path) {
#ifdef HIRYO_FUZZ_MEMORY_DISK
    memorydisk::Drop(path);
#else
    // Plain unlink first: it is the common case and costs one call.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
#endif
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
#ifdef HIRYO_FUZZ_MEMORY_DISK
    memorydisk::Put(path, std::string(reinterpret_cast<const char*>(data), size));
#else
    RemovePath(path);  // a new file, never through whatever was there
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) return;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data += n;
        size -= static_cast<size_t>(n);
    }
    ::close(fd);
#endif
}

void PutFile(const std::string& relPath, const uint8_t* data, size_t size) {
    WriteBytes(HomeDir() + "/" + relPath, data, size);
    savefiles::AllowWrite(relPath);
}

void DropFile(const std::string& relPath) {
    RemovePath(HomeDir() + "/" + relPath);
    savefiles::AllowWrite(relPath);
}

void DropFilesStartingWith(const std::string& relFolder, const std::string& prefix) {
    const std::string folder = HomeDir() + "/" + relFolder;
    std::vector<std::string> names;
    if (!disk::ListFolder(folder, names)) return;
    for (const std::string& name : names)
        if (name.compare(0, prefix.size(), prefix) == 0) RemovePath(folder + "/" + name);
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
