#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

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

namespace {
// Removes a file (or an empty folder) at path; plain unlink first, it is the
// common case and costs one call.
void RemovePath(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
}
}  // namespace

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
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
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir))
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) names.emplace_back(e->d_name);
    ::closedir(dir);
    for (const std::string& name : names) RemovePath(folder + "/" + name);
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
