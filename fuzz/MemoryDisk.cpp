// platform/Disk.h for the fast fuzz targets: a mounted folder in memory, the
// real disk elsewhere. Failures set errno as the POSIX calls would.
#include "fuzz/MemoryDisk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "platform/Disk.h"

namespace {

// Held by shared pointer from both the path map and the open descriptors, so a file that is
// dropped, replaced or renamed stays readable through a descriptor opened before, as an unlinked
// POSIX file does.
struct File {
    std::string bytes;
    uint64_t inode = 0;
    unsigned mode = 0644;
    int64_t changed = 0;  // a counter, for the modification time
};

struct OpenFile {
    std::shared_ptr<File> file;  // null for a folder
    std::string folder;
    size_t at = 0;
};

// Descriptors of memory files start far above the real ones.
constexpr int kFirstFd = 1 << 20;

struct Memory {
    std::string root;  // "" until mounted
    std::map<std::string, std::shared_ptr<File>> files;
    std::set<std::string> folders;
    std::map<int, OpenFile> open;
    int nextFd = kFirstFd;
    uint64_t nextInode = 1;
    int64_t clock = 0;
    unsigned long temporaries = 0;
};

Memory& M() {
    static Memory* m = new Memory();  // outlives every static that may close a file
    return *m;
}

// The character after the root must be a slash or the end: with root "/tmp/a", "/tmp/a" and
// "/tmp/a/x" match and "/tmp/ab" does not. The test is on the text alone, so ".." and doubled
// slashes are not resolved. Before the mount every path is on the real disk.
bool InMemory(const std::string& path) {
    const std::string& root = M().root;
    return !root.empty() && path.compare(0, root.size(), root) == 0 &&
           (path.size() == root.size() || path[root.size()] == '/');
}

std::string Parent(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

int Fail(int err) {
    errno = err;
    return -1;
}

bool Failed(int err) {
    errno = err;
    return false;
}

bool IsFolder(const std::string& path) { return M().folders.count(path) > 0; }

std::shared_ptr<File> FileAt(const std::string& path) {
    auto it = M().files.find(path);
    return it == M().files.end() ? nullptr : it->second;
}

// Why a new entry cannot be made at path (0: it can, its folder is there).
int CannotMake(const std::string& path) {
    const std::string parent = Parent(path);
    if (IsFolder(parent)) return 0;
    return FileAt(parent) ? ENOTDIR : ENOENT;
}

// The file has no name yet: the caller enters it in the path map. A fresh inode lets a replacement
// at the same path be told from the file it replaced.
std::shared_ptr<File> NewFile(unsigned mode) {
    auto f = std::make_shared<File>();
    f->inode = M().nextInode++;
    f->mode = mode;
    f->changed = ++M().clock;
    return f;
}

int Open(std::shared_ptr<File> file, const std::string& folder = {}) {
    int fd = M().nextFd++;
    M().open[fd] = {std::move(file), folder, 0};
    return fd;
}

// The pointer holds until this descriptor is closed; opening or closing others does not move map
// entries.
OpenFile* Opened(int fd) {
    auto it = M().open.find(fd);
    return it == M().open.end() ? nullptr : &it->second;
}

void FillFile(const File& f, disk::Info& info) {
    info = {};
    info.kind = disk::Kind::kRegular;
    info.size = f.bytes.size();
    info.device = 0x6d656d;
    info.inode = f.inode;
    info.mtimeSec = f.changed;
    info.mode = f.mode;
}

void FillFolder(const std::string& path, disk::Info& info) {
    info = {};
    info.kind = disk::Kind::kFolder;
    info.device = 0x6d656d;
    // Hashing the path gives a folder the same number on each call without storing one.
    info.inode = std::hash<std::string>()(path);
    info.mode = 0755;
}

void FillReal(const struct stat& st, disk::Info& info) {
    info.kind = S_ISREG(st.st_mode)   ? disk::Kind::kRegular
                : S_ISDIR(st.st_mode) ? disk::Kind::kFolder
                : S_ISLNK(st.st_mode) ? disk::Kind::kLink
                                      : disk::Kind::kOther;
    info.size = static_cast<uint64_t>(st.st_size);
    info.device = static_cast<uint64_t>(st.st_dev);
    info.inode = static_cast<uint64_t>(st.st_ino);
    info.mtimeSec = st.st_mtim.tv_sec;
    info.mtimeNsec = st.st_mtim.tv_nsec;
    info.mode = st.st_mode & 07777;
    info.mine = st.st_uid == ::geteuid();
}

// Adds the missing folders from the top down; the recursion ends at a path no longer than the
// root. The path must lie under the root and Mount must have run: with an empty root the recursion
// would not end, as the parent of "/" is "/".
void MakeFolders(const std::string& path) {
    if (path.size() <= M().root.size()) return;
    MakeFolders(Parent(path));
    M().folders.insert(path);
}

}  // namespace

namespace memorydisk {

void Mount(const std::string& folder) {
    M().root = folder;
    // The root is itself listed as a folder, or CannotMake would refuse every entry directly under
    // it.
    M().folders.insert(folder);
}

// Replaces the whole file object instead of its bytes: a descriptor opened earlier keeps reading
// the old content, and the inode changes. A path that is a folder is left alone without a report.
void Put(const std::string& path, const std::string& bytes) {
    MakeFolders(Parent(path));
    if (IsFolder(path)) return;
    auto f = NewFile(0644);
    f->bytes = bytes;
    M().files[path] = std::move(f);
}

void Drop(const std::string& path) {
    if (M().files.erase(path)) return;
    if (!IsFolder(path) || path == M().root) return;
    const std::string under = path + "/";
    // Keys are sorted, so whatever lies under the folder starts at the first key not below
    // "path/". One prefix check on that key in each container therefore tells whether the folder
    // is empty; a sibling such as "/r/ab" found for "/r/a/" fails it.
    auto f = M().files.lower_bound(under);
    auto d = M().folders.lower_bound(under);
    bool empty = (f == M().files.end() || f->first.compare(0, under.size(), under) != 0) &&
                 (d == M().folders.end() || d->compare(0, under.size(), under) != 0);
    if (empty) M().folders.erase(path);
}

}  // namespace memorydisk

namespace disk {

int OpenRead(const std::string& path, bool nonBlocking) {
    if (!InMemory(path)) return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (nonBlocking ? O_NONBLOCK | O_NOCTTY : 0));
    if (auto f = FileAt(path)) return Open(f);
    // A folder gets a descriptor without a file: InfoOf describes it by its path, while Read and
    // Write refuse it.
    if (IsFolder(path)) return Open(nullptr, path);
    return Fail(CannotMake(path) == ENOTDIR ? ENOTDIR : ENOENT);
}

int OpenLockFile(const std::string& path) {
    if (!InMemory(path))
        return ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (auto f = FileAt(path)) return Open(f);
    if (IsFolder(path)) return Fail(EISDIR);
    if (int err = CannotMake(path)) return Fail(err);
    auto f = NewFile(0644);
    M().files[path] = f;
    return Open(f);
}

// The six X stand just before the suffix: in "/r/save/aXXXXXX.tmp" with suffix length 4, the size
// is 19, end is 15 and the X fill positions 9 to 14. The caller's string is changed only once a
// free name is found.
int MakeTemporary(std::string& pathTemplate, int suffixLength) {
    if (!InMemory(pathTemplate)) return ::mkostemps(pathTemplate.data(), suffixLength, O_CLOEXEC);
    const size_t end = pathTemplate.size() - static_cast<size_t>(suffixLength);
    if (end < 6 || pathTemplate.compare(end - 6, 6, "XXXXXX") != 0) return Fail(EINVAL);
    if (int err = CannotMake(pathTemplate)) return Fail(err);
    std::string path;
    do {
        char six[7];
        // The mask keeps the counter to six hex digits, which with the terminator fill the buffer
        // exactly; the first name gets 000001. Once the counter wraps, the loop skips names still
        // in use.
        std::snprintf(six, sizeof six, "%06lx", ++M().temporaries & 0xffffff);
        path = pathTemplate;
        path.replace(end - 6, 6, six);
    } while (FileAt(path) || IsFolder(path));
    pathTemplate = path;
    auto f = NewFile(0600);
    M().files[path] = f;
    return Open(f);
}

bool InfoOf(int fd, Info& info) {
    // Descriptors below kFirstFd, negative ones included, go to the real call, which sets errno
    // itself. The other descriptor functions split the same way.
    if (fd < kFirstFd) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return false;
        FillReal(st, info);
        return true;
    }
    OpenFile* o = Opened(fd);
    if (!o) return Failed(EBADF);
    if (o->file)
        FillFile(*o->file, info);
    else
        FillFolder(o->folder, info);
    return true;
}

bool InfoAt(const std::string& path, Info& info, bool followLink) {
    if (!InMemory(path)) {
        struct stat st {};
        if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return false;
        FillReal(st, info);
        return true;
    }
    if (auto f = FileAt(path)) {
        FillFile(*f, info);
        return true;
    }
    if (IsFolder(path)) {
        FillFolder(path, info);
        return true;
    }
    return Failed(CannotMake(path) == ENOTDIR ? ENOTDIR : ENOENT);
}

long Read(int fd, void* buffer, size_t size) {
    if (fd < kFirstFd) return ::read(fd, buffer, size);
    OpenFile* o = Opened(fd);
    if (!o) return Fail(EBADF);
    if (!o->file) return Fail(EISDIR);
    const std::string& bytes = o->file->bytes;
    // Besides reporting the end of the file, this keeps the subtraction below from wrapping.
    if (o->at >= bytes.size()) return 0;
    size_t n = std::min(size, bytes.size() - o->at);
    std::memcpy(buffer, bytes.data() + o->at, n);
    o->at += n;
    return static_cast<long>(n);
}

long Write(int fd, const void* buffer, size_t size) {
    if (fd < kFirstFd) return ::write(fd, buffer, size);
    OpenFile* o = Opened(fd);
    if (!o || !o->file) return Fail(EBADF);
    std::string& bytes = o->file->bytes;
    // Only ever grows the file: with 10 bytes and the position at 4, writing 3 leaves 10 bytes,
    // and writing 8 makes it 12.
    if (bytes.size() < o->at + size) bytes.resize(o->at + size);
    std::memcpy(bytes.data() + o->at, buffer, size);
    o->at += size;
    o->file->changed = ++M().clock;
    return static_cast<long>(size);
}

int Close(int fd) {
    if (fd < kFirstFd) return ::close(fd);
    // Erasing the entry releases its hold on the file, whose bytes are freed if no path or other
    // descriptor still has them.
    return M().open.erase(fd) ? 0 : Fail(EBADF);
}

int Sync(int fd) {
    if (fd < kFirstFd) return ::fsync(fd);
    return Opened(fd) ? 0 : Fail(EBADF);
}

int SetMode(int fd, unsigned mode) {
    if (fd < kFirstFd) return ::fchmod(fd, static_cast<mode_t>(mode));
    OpenFile* o = Opened(fd);
    if (!o) return Fail(EBADF);
    if (o->file) o->file->mode = mode & 07777;
    return 0;
}

// In memory a lock is granted to any open descriptor and not recorded, so a second descriptor of
// the same file gets it too.
int TryLock(int fd) {
    if (fd < kFirstFd) return ::flock(fd, LOCK_EX | LOCK_NB);
    return Opened(fd) ? 0 : Fail(EBADF);
}

int Rename(const std::string& from, const std::string& to) {
    const bool a = InMemory(from), b = InMemory(to);
    if (!a && !b) return ::rename(from.c_str(), to.c_str());
    // One side in memory and the other on the disk is answered like a move between two file
    // systems.
    if (a != b) return Fail(EXDEV);
    auto f = FileAt(from);
    if (!f) return Fail(IsFolder(from) ? EXDEV : ENOENT);  // no folder is ever renamed
    if (IsFolder(to)) return Fail(EISDIR);
    if (int err = CannotMake(to)) return Fail(err);
    // Erase before insert: when both names are the same, the other order would delete the file.
    // The same object moves, so inode, mode and open descriptors go with it, and a file already at
    // the target loses its name.
    M().files.erase(from);
    M().files[to] = std::move(f);
    return 0;
}

// Unlike memorydisk::Drop, this refuses folders, even empty ones.
int Remove(const std::string& path) {
    if (!InMemory(path)) return ::unlink(path.c_str());
    if (M().files.erase(path)) return 0;
    if (IsFolder(path)) return Fail(EISDIR);
    return Fail(CannotMake(path) == ENOTDIR ? ENOTDIR : ENOENT);
}

// Makes one level only, so the parent must exist; Put is the call that makes the whole chain.
int MakeFolder(const std::string& path) {
    if (!InMemory(path)) return ::mkdir(path.c_str(), 0755);
    if (IsFolder(path) || FileAt(path)) return Fail(EEXIST);
    if (int err = CannotMake(path)) return Fail(err);
    M().folders.insert(path);
    return 0;
}

int SyncFolder(const std::string& path) {
    if (!InMemory(path)) {
        int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return -1;
        ::close(fd);
        return 0;
    }
    if (IsFolder(path)) return 0;
    return Fail(FileAt(path) ? ENOTDIR : ENOENT);
}

// Names are appended to what the caller passes in, with "." and ".." among them as readdir gives
// them. In memory the files come first, then the folders, each group sorted.
bool ListFolder(const std::string& path, std::vector<std::string>& names) {
    if (!InMemory(path)) {
        DIR* d = ::opendir(path.c_str());
        if (!d) return false;
        while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
        ::closedir(d);
        return true;
    }
    if (!IsFolder(path)) return Failed(FileAt(path) ? ENOTDIR : ENOENT);
    names.emplace_back(".");
    names.emplace_back("..");
    const std::string under = path + "/";
    // The prefix range also holds deeper entries: under "/r/a/", "/r/a/x" is kept and "/r/a/b/y"
    // is dropped, while "/r/a/b" comes from the folder loop.
    auto child = [&](const std::string& p) {
        return p.compare(0, under.size(), under) == 0 && p.find('/', under.size()) == std::string::npos;
    };
    for (auto it = M().files.lower_bound(under);
         it != M().files.end() && it->first.compare(0, under.size(), under) == 0; ++it)
        if (child(it->first)) names.push_back(it->first.substr(under.size()));
    for (auto it = M().folders.lower_bound(under); it != M().folders.end() && it->compare(0, under.size(), under) == 0;
         ++it)
        if (child(*it)) names.push_back(it->substr(under.size()));
    return true;
}

unsigned UserUmask() {
    // The mask can be read only by setting it, so it is put back at once; a file made by another
    // thread in between would get 022.
    mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to the caller.
    return value ? value : "";
}

std::string DefaultUserDataDir(std::string& why) {
    why = "the fuzzing programs name their folder in HIRYO_HOME";
    return {};
}

std::string ProgramDir() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink writes no terminator, so the string is built from the returned length.
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

std::string Shown(const std::string& path) { return path; }

std::string Slashed(const std::string& path) { return path; }

}  // namespace disk
