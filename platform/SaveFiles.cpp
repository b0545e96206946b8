#include "platform/SaveFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Printable.h"

namespace savefiles {
namespace {

constexpr time_t kStaleSeconds = 60;
constexpr const char* kLockName = ".lock";

// The save folder whose lock this process holds, and the lock file's descriptor.
struct HeldLock {
    std::string dir;
    int fd = -1;
};

HeldLock& Held() {
    static auto* held = new HeldLock();
    return *held;
}

// Whether this process holds the lock of the save folder dir: the file it
// locked still stands there (it may have been deleted and made anew since).
bool HoldsLock(const std::string& dir) {
    const HeldLock& held = Held();
    if (held.fd < 0 || held.dir != dir) return false;
    struct stat locked {
    }, there{};
    return ::fstat(held.fd, &locked) == 0 && ::lstat((dir + "/" + kLockName).c_str(), &there) == 0 &&
           locked.st_dev == there.st_dev && locked.st_ino == there.st_ino;
}

// What a file held when this process last read or wrote it, and which file
// that was, so that an unchanged file need not be written again.
struct Known {
    size_t size = 0;
    size_t hash = 0;
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec mtime {};
};

std::unordered_map<std::string, Known>& KnownFiles() {
    static auto* known = new std::unordered_map<std::string, Known>();
    return *known;
}

// Set while another copy of the game holds the save folder: nothing is written.
bool& ReadOnly() {
    static bool readOnly = false;
    return readOnly;
}

// Full paths of the files that are kept unwritten for the rest of the run.
std::unordered_set<std::string>& KeptFiles() {
    static auto* kept = new std::unordered_set<std::string>();
    return *kept;
}

size_t Hash(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

void Remember(const std::string& path, const std::string& bytes, const struct stat& st) {
    KnownFiles()[path] = Known{bytes.size(), Hash(bytes), st.st_dev, st.st_ino, st.st_mtim};
}

// The user's file creation mask, read without changing it.
mode_t UserUmask() {
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(f);
        if (found) return static_cast<mode_t>(mask);
    }
    mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The mode a written file gets: the one asked for, narrowed by the user's
// umask and by a narrower mode the user gave the file of theirs standing
// there (old, when there is one); the owner always keeps reading and writing it.
mode_t ModeFor(unsigned mode, const struct stat* old) {
    mode_t m = static_cast<mode_t>(mode) & 0777 & ~UserUmask();
    if (old && S_ISREG(old->st_mode) && old->st_uid == ::geteuid()) m &= old->st_mode & 0777;
    return m | (static_cast<mode_t>(mode) & 0600);
}

// True when the file at path still is the one last read or written here and
// holds these bytes with the mode a write would give it.
bool AlreadyOnDisk(const std::string& path, const std::string& bytes, unsigned mode) {
    auto it = KnownFiles().find(path);
    if (it == KnownFiles().end()) return false;
    const Known& k = it->second;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return k.size == bytes.size() && static_cast<size_t>(st.st_size) == k.size && st.st_dev == k.dev &&
           st.st_ino == k.ino && st.st_mtim.tv_sec == k.mtime.tv_sec && st.st_mtim.tv_nsec == k.mtime.tv_nsec &&
           (st.st_mode & 07777) == ModeFor(mode, &st) && k.hash == Hash(bytes);
}

// Folders whose sync waits for the outermost batch; null when none is open.
std::vector<std::pair<std::string, std::string>>*& PendingSyncs() {  // folder, a file written there
    static std::vector<std::pair<std::string, std::string>>* pending = nullptr;
    return pending;
}

int& LastErrorNumber() {
    static int last = 0;
    return last;
}

// Whether no failure of this kind has been said for that folder yet: a
// folder that cannot be used fails every file in it the same way, and one
// line says it.
bool FirstFailureIn(const std::string& dir, int err) {
    static auto* said = new std::unordered_set<std::string>();
    return said->insert(dir + '\n' + std::to_string(err)).second;
}

void SaveFailed(const std::string& path, const char* step, int err) {
    LastErrorNumber() = err;
    if (!FirstFailureIn(path.substr(0, path.rfind('/')), err)) return;
    std::fprintf(stderr, "hiryo: could not save %s: %s: %s (the folder's other files failing so are not named)\n",
                 Printable(path).c_str(), Printable(step).c_str(), std::strerror(err));
}

bool SyncFolder(const std::string& dir, const std::string& forFile);

// A folder made here lasts only once the folder holding it is synced.
bool MakeDirs(const std::string& path, const std::string& forFile) {
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            std::string part = path.substr(0, pos);
            if (::mkdir(part.c_str(), 0755) == 0) {
                size_t slash = part.rfind('/');
                std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : part.substr(0, slash);
                if (!SyncFolder(parent, forFile)) return false;
            } else if (errno != EEXIST) {
                int err = errno;
                SaveFailed(forFile, ("creating the folder " + part).c_str(), err);
                return false;
            }
        }
    }
    return true;
}

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

ReadStatus Damaged(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "hiryo: ignoring the damaged file %s: %s; it counts as missing\n", Printable(path).c_str(),
                 why.c_str());
    KeptFiles().erase(path);
    return ReadStatus::kDamaged;
}

ReadStatus Unreadable(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "hiryo: cannot read %s: %s; it is left as it is and not written in this run\n",
                 Printable(path).c_str(), why.c_str());
    KeptFiles().insert(path);
    KnownFiles().erase(path);
    return ReadStatus::kUnreadable;
}

// The rename itself lasts only once the folder is synced.
bool SyncFolder(const std::string& dir, const std::string& forFile) {
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || (::fsync(dirFd) != 0 && errno != EINVAL)) {
        SaveFailed(forFile, "syncing its folder", errno);
        if (dirFd >= 0) ::close(dirFd);
        return false;
    }
    ::close(dirFd);
    return true;
}

// Syncs now, or at the end of the open batch.
bool SyncFolderSoon(const std::string& dir, const std::string& forFile) {
    auto* pending = PendingSyncs();
    if (!pending) return SyncFolder(dir, forFile);
    for (const auto& p : *pending)
        if (p.first == dir) return true;
    pending->emplace_back(dir, forFile);
    return true;
}

}  // namespace

std::string UserDataDir() {
    if (const char* dir = std::getenv("HIRYO_HOME"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/hiryo";
    std::string home = HomeDir();
    if (home.empty()) {
        static bool told = false;
        if (!told)
            std::fprintf(stderr,
                         "hiryo: no home folder: HOME is unset and user %u has none in the password "
                         "database; nothing is read or saved\n",
                         static_cast<unsigned>(::getuid()));
        told = true;
        return {};
    }
    return home + "/.local/share/hiryo";
}

std::string FullPath(const std::string& relPath) {
    std::string path = UserDataDir();
    if (path.empty()) return path;
    path.reserve(path.size() + 1 + relPath.size());
    path += '/';
    path += relPath;
    return path;
}

std::string ShownPath(const std::string& relPath) { return Printable(FullPath(relPath)); }

bool EnsureSaveDir() {
    std::string dir = FullPath("save");
    return !dir.empty() && MakeDirs(dir, dir);
}

bool RegularFileAt(const std::string& relPath, std::string& why) {
    why.clear();
    std::string path = FullPath(relPath);
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) why = std::string("unreadable (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) why = S_ISDIR(st.st_mode) ? "a folder" : "not a regular file";
    return regular;
}

ReadStatus ReadFile(const std::string& relPath, std::string& out, size_t cap) {
    out.clear();
    std::string path = FullPath(relPath);
    if (path.empty()) return ReadStatus::kMissing;
    // Non-blocking, so that a FIFO in the file's place cannot stall the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            KeptFiles().erase(path);
            KnownFiles().erase(path);
            return ReadStatus::kMissing;
        }
        return Unreadable(path, std::strerror(err));
    }
    struct stat st {};
    ReadStatus status = ReadStatus::kOk;
    if (::fstat(fd, &st) != 0) {
        status = Unreadable(path, std::strerror(errno));
    } else if (S_ISDIR(st.st_mode)) {
        status = Unreadable(path, "a folder is in its place");
    } else if (!S_ISREG(st.st_mode)) {
        status = Damaged(path, KindOf(st.st_mode));
    } else if (static_cast<unsigned long long>(st.st_size) > cap) {
        status = Damaged(path, std::to_string(st.st_size) + " bytes, more than the " + std::to_string(cap) +
                                   " such a file may hold");
    } else {
        out.reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        while (out.size() <= cap) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                status = Unreadable(path, std::strerror(errno));
                break;
            }
            if (n == 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        if (status == ReadStatus::kOk && out.size() > cap)
            status = Damaged(path, "it grew past " + std::to_string(cap) + " bytes while being read");
    }
    ::close(fd);
    if (status != ReadStatus::kOk) {
        out.clear();
        if (status == ReadStatus::kDamaged) KnownFiles().erase(path);
        return status;
    }
    KeptFiles().erase(path);
    Remember(path, out, st);
    return ReadStatus::kOk;
}

bool Read(const std::string& relPath, std::string& out, size_t cap) {
    return ReadFile(relPath, out, cap) == ReadStatus::kOk;
}

namespace {

// Writes bytes to a fresh synced temporary file beside the target; false
// (said on stderr, nothing left behind) on failure.
bool WriteTemporary(const std::string& target, const std::string& bytes, unsigned mode, std::string& tmp) {
    size_t slash = target.rfind('/');
    std::string dir = target.substr(0, slash);
    if (!MakeDirs(dir, target)) return false;
    tmp = dir + "/." + target.substr(slash + 1) + ".XXXXXX.tmp";
    int fd = ::mkostemps(tmp.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        SaveFailed(target, "creating a temporary file", errno);
        return false;
    }
    const char* step = nullptr;
    int err = 0;
    auto fail = [&](const char* what, int e) {
        if (!step) {
            step = what;
            err = e;
        }
    };
    if (int injected = WriteFault() ? WriteFault()(target) : 0) fail("writing the temporary file", injected);
    struct stat old {};
    if (!step && ::fchmod(fd, ModeFor(mode, ::lstat(target.c_str(), &old) == 0 ? &old : nullptr)) != 0)
        fail("setting the temporary file's mode", errno);
    size_t done = 0;
    while (!step && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0)
            fail("writing the temporary file", errno);
        else
            done += static_cast<size_t>(n);
    }
    if (!step && ::fsync(fd) != 0) fail("syncing the temporary file", errno);
    if (::close(fd) != 0) fail("closing the temporary file", errno);
    if (step) {
        ::unlink(tmp.c_str());
        tmp.clear();
        SaveFailed(target, step, err);
        return false;
    }
    return true;
}

// Puts a written temporary file in the target's place.
bool ReplaceWith(const std::string& target, const std::string& tmp, const std::string& bytes) {
    struct stat st {};
    if (::rename(tmp.c_str(), target.c_str()) != 0 || ::stat(target.c_str(), &st) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        KnownFiles().erase(target);
        SaveFailed(target, "renaming the temporary file over it", err);
        return false;
    }
    Remember(target, bytes, st);
    return SyncFolderSoon(target.substr(0, target.rfind('/')), target);
}

}  // namespace

std::function<int(const std::string& path)>& WriteFault() {
    static auto* fault = new std::function<int(const std::string&)>();
    return *fault;
}

int LastError() { return LastErrorNumber(); }

namespace {
// What a write of these bytes to relPath comes to before anything is
// written: refused (said, and the error noted), nothing to do (the bytes
// are on disk already), or a write to target.
enum class WritePlan { kRefused, kOnDisk, kWrite };
WritePlan PlanWrite(const std::string& relPath, const std::string& bytes, unsigned mode, std::string& target) {
    target = FullPath(relPath);
    if (target.empty()) {
        std::fprintf(stderr, "hiryo: could not save %s: no user data folder\n", Printable(relPath).c_str());
        LastErrorNumber() = ENOENT;
        return WritePlan::kRefused;
    }
    if (KeptFiles().count(target)) return WritePlan::kRefused;
    if (ReadOnly()) {
        LastErrorNumber() = EBUSY;
        return WritePlan::kRefused;
    }
    return AlreadyOnDisk(target, bytes, mode) ? WritePlan::kOnDisk : WritePlan::kWrite;
}
}  // namespace

bool WriteAtomic(const std::string& relPath, const std::string& bytes, unsigned mode) {
    std::string target, tmp;
    switch (PlanWrite(relPath, bytes, mode, target)) {
    case WritePlan::kRefused: return false;
    case WritePlan::kOnDisk: return true;
    case WritePlan::kWrite: break;
    }
    return WriteTemporary(target, bytes, mode, tmp) && ReplaceWith(target, tmp, bytes);
}

WriteSet::~WriteSet() {
    for (const Entry& e : entries)
        if (!e.tmp.empty()) ::unlink(e.tmp.c_str());
}

bool WriteSet::Add(const std::string& relPath, const std::string& bytes, unsigned mode) {
    if (failed) return false;
    Entry e{"", "", bytes, false};
    switch (PlanWrite(relPath, bytes, mode, e.target)) {
    case WritePlan::kRefused: failed = true; break;
    case WritePlan::kOnDisk: break;
    case WritePlan::kWrite:
        failed = !WriteTemporary(e.target, bytes, mode, e.tmp);
        if (!failed) entries.push_back(std::move(e));
        break;
    }
    return !failed;
}

void WriteSet::Remove(const std::string& relPath) { entries.push_back(Entry{relPath, "", "", true}); }

bool WriteSet::Commit() {
    bool ok = !failed;
    for (Entry& e : entries) {
        if (!ok) break;
        if (e.remove) {
            ok = savefiles::Remove(e.target);
        } else {
            ok = ReplaceWith(e.target, e.tmp, e.bytes);
            e.tmp.clear();
        }
    }
    return ok;
}

bool Remove(const std::string& relPath) {
    std::string path = FullPath(relPath);
    if (path.empty() || KeptFiles().count(path)) return false;
    if (ReadOnly()) {
        LastErrorNumber() = EBUSY;
        return false;
    }
    KnownFiles().erase(path);
    if (::unlink(path.c_str()) == 0) return SyncFolderSoon(path.substr(0, path.rfind('/')), path);
    int err = errno;
    // A file that is not there (or cannot be: its folder is a file) is gone,
    // whatever a read-only or closed folder answers.
    struct stat st {};
    if (err == ENOENT || err == ENOTDIR || (::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)))
        return true;
    LastErrorNumber() = err;
    if (FirstFailureIn(path.substr(0, path.rfind('/')), err))
        std::fprintf(stderr, "hiryo: could not remove %s: %s\n", Printable(path).c_str(), std::strerror(err));
    return false;
}

FolderSyncBatch::FolderSyncBatch() : outermost(PendingSyncs() == nullptr) {
    if (outermost) PendingSyncs() = new std::vector<std::pair<std::string, std::string>>();
}

FolderSyncBatch::~FolderSyncBatch() { Finish(); }

bool FolderSyncBatch::Finish() {
    if (!outermost || finished) return true;
    finished = true;
    auto* pending = PendingSyncs();
    PendingSyncs() = nullptr;
    bool ok = true;
    for (const auto& [dir, file] : *pending) ok &= SyncFolder(dir, file);
    delete pending;
    return ok;
}

void KeepUnwritten(const std::string& relPath) {
    if (std::string path = FullPath(relPath); !path.empty()) KeptFiles().insert(path);
}

void AllowWrite(const std::string& relPath) {
    if (!KeptFiles().empty()) KeptFiles().erase(FullPath(relPath));
}

bool Writable(const std::string& relPath) {
    std::string path = FullPath(relPath);
    return !path.empty() && !KeptFiles().count(path);
}

bool LockSaveFolder() {
    std::string dir = FullPath("save");
    if (dir.empty()) return false;
    if (HoldsLock(dir)) return true;
    UnlockSaveFolder();
    const std::string path = dir + "/" + kLockName;
    auto cannot = [&](const char* step, int err) {
        if (FirstFailureIn(dir, err))
            std::fprintf(stderr,
                         "hiryo: cannot lock the save folder %s: %s %s: %s; temporary files younger than a "
                         "minute are left there\n",
                         Printable(dir).c_str(), step, Printable(path).c_str(), std::strerror(err));
        return false;
    };
    if (!MakeDirs(dir, path)) return false;  // said why; no temporary can be there either
    // The lock file may be deleted and made anew between the open and the lock: then again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0) return cannot("opening", errno);
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return cannot("checking", EINVAL);  // not a regular file
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int err = errno;
            ::close(fd);
            if (err != EWOULDBLOCK) return cannot("locking", err);
            std::fprintf(stderr,
                         "hiryo: another copy of the game is using the save folder %s (it holds %s): this copy "
                         "saves nothing, and that copy's temporary files younger than a minute are left there\n",
                         Printable(dir).c_str(), Printable(path).c_str());
            ReadOnly() = true;
            return false;
        }
        Held() = HeldLock{dir, fd};
        if (HoldsLock(dir)) return true;
        UnlockSaveFolder();
    }
    return cannot("holding", ESTALE);
}

void UnlockSaveFolder() {
    HeldLock& held = Held();
    if (held.fd >= 0) ::close(held.fd);
    held = HeldLock{};
    ReadOnly() = false;
}

bool SavingRefused() { return ReadOnly(); }

int RemoveStaleTemporaries() {
    std::string dir = FullPath("save");
    if (dir.empty()) return 0;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    // Only a copy of the game that holds the folder's lock can be sure no
    // other write is under way there.
    const bool alone = HoldsLock(dir);
    int removed = 0;
    time_t now = std::time(nullptr);
    while (const struct dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name.size() <= 5 || name[0] != '.' || name[1] == '.' || !name.ends_with(".tmp")) continue;
        struct stat st {};
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (!alone && now - st.st_mtim.tv_sec < kStaleSeconds) continue;
        if (::unlinkat(::dirfd(d), e->d_name, 0) == 0) {
            ++removed;
        } else {
            std::fprintf(stderr, "hiryo: could not remove the stale temporary file %s/%s: %s\n", Printable(dir).c_str(),
                         Printable(e->d_name).c_str(), std::strerror(errno));
        }
    }
    ::closedir(d);
    return removed;
}

}  // namespace savefiles
