#include "platform/SaveFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Disk.h"
#include "platform/Printable.h"

#ifndef ESTALE
#define ESTALE EAGAIN  // Windows has no stale handles: the lock file kept changing
#endif

namespace savefiles {
namespace {

constexpr time_t kStaleSeconds = 60;
constexpr const char* kLockName = ".lock";
// A set of writes being switched over: what it puts where (see WriteSet).
constexpr const char* kJournal = "save/writeset.journal";
constexpr std::string_view kJournalHeader = "hiryo write set 1\n";

// A full path for a message: as the system writes it, outside bytes masked.
std::string Shown(const std::string& path) { return Printable(disk::Shown(path)); }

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
    disk::Info locked, there;
    return disk::InfoOf(held.fd, locked) && disk::InfoAt(dir + "/" + kLockName, there, false) &&
           locked.device == there.device && locked.inode == there.inode;
}

// What a file held when this process last read or wrote it, and which file
// that was, so that an unchanged file need not be written again.
struct Known {
    size_t size = 0;
    size_t hash = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t mtimeSec = 0;
    long mtimeNsec = 0;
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

void Remember(const std::string& path, const std::string& bytes, const disk::Info& st) {
    KnownFiles()[path] = Known{bytes.size(), Hash(bytes), st.device, st.inode, st.mtimeSec, st.mtimeNsec};
}

// The mode a written file gets: the one asked for, narrowed by the user's
// umask and by a narrower mode the user gave the file of theirs standing
// there (old, when there is one); the owner always keeps reading and writing it.
unsigned ModeFor(unsigned mode, const disk::Info* old) {
    unsigned m = mode & 0777 & ~disk::UserUmask();
    if (old && old->kind == disk::Kind::kRegular && old->mine) m &= old->mode & 0777;
    return m | (mode & 0600);
}

// True when the file at path still is the one last read or written here and
// holds these bytes with the mode a write would give it.
bool AlreadyOnDisk(const std::string& path, const std::string& bytes, unsigned mode) {
    auto it = KnownFiles().find(path);
    if (it == KnownFiles().end()) return false;
    const Known& k = it->second;
    disk::Info st;
    if (!disk::InfoAt(path, st, true) || st.kind != disk::Kind::kRegular) return false;
    return k.size == bytes.size() && st.size == k.size && st.device == k.device && st.inode == k.inode &&
           st.mtimeSec == k.mtimeSec && st.mtimeNsec == k.mtimeNsec && st.mode == ModeFor(mode, &st) &&
           k.hash == Hash(bytes);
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
                 Shown(path).c_str(), Printable(step).c_str(), std::strerror(err));
}

bool SyncFolder(const std::string& dir, const std::string& forFile);

// A folder made here lasts only once the folder holding it is synced.
bool MakeDirs(const std::string& path, const std::string& forFile) {
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            std::string part = path.substr(0, pos);
            if (disk::MakeFolder(part) == 0) {
                size_t slash = part.rfind('/');
                std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : part.substr(0, slash);
                if (!SyncFolder(parent, forFile)) return false;
            } else if (errno != EEXIST) {
                int err = errno;
                SaveFailed(forFile, ("creating the folder " + disk::Shown(part)).c_str(), err);
                return false;
            }
        }
    }
    return true;
}

const char* KindOf(disk::Kind kind) {
    switch (kind) {
    case disk::Kind::kFifo: return "a FIFO";
    case disk::Kind::kCharDevice: return "a character device";
    case disk::Kind::kBlockDevice: return "a block device";
    case disk::Kind::kSocket: return "a socket";
    default: return "not a regular file";
    }
}

ReadStatus Damaged(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "hiryo: ignoring the damaged file %s: %s; it counts as missing\n", Shown(path).c_str(),
                 why.c_str());
    KeptFiles().erase(path);
    return ReadStatus::kDamaged;
}

ReadStatus Unreadable(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "hiryo: cannot read %s: %s; it is left as it is and not written in this run\n",
                 Shown(path).c_str(), why.c_str());
    KeptFiles().insert(path);
    KnownFiles().erase(path);
    return ReadStatus::kUnreadable;
}

// The rename itself lasts only once the folder is synced.
bool SyncFolder(const std::string& dir, const std::string& forFile) {
    if (disk::SyncFolder(dir) != 0 && errno != EINVAL) {
        SaveFailed(forFile, "syncing its folder", errno);
        return false;
    }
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
    if (std::string dir = disk::Environment("HIRYO_HOME"); !dir.empty()) return disk::Slashed(dir);
    std::string why;
    std::string dir = disk::DefaultUserDataDir(why);
    if (dir.empty()) {
        static bool told = false;
        if (!told) std::fprintf(stderr, "hiryo: %s; nothing is read or saved\n", why.c_str());
        told = true;
    }
    return dir;
}

std::string FullPath(const std::string& relPath) {
    std::string path = UserDataDir();
    if (path.empty()) return path;
    path.reserve(path.size() + 1 + relPath.size());
    path += '/';
    path += relPath;
    return path;
}

std::string ShownPath(const std::string& relPath) { return Shown(FullPath(relPath)); }

bool EnsureSaveDir() {
    std::string dir = FullPath("save");
    return !dir.empty() && MakeDirs(dir, dir);
}

bool RegularFileAt(const std::string& relPath, std::string& why) {
    why.clear();
    std::string path = FullPath(relPath);
    if (path.empty()) return false;
    int fd = disk::OpenRead(path, true);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) why = std::string("unreadable (") + std::strerror(errno) + ")";
        return false;
    }
    disk::Info st;
    bool regular = disk::InfoOf(fd, st) && st.kind == disk::Kind::kRegular;
    disk::Close(fd);
    if (!regular) why = st.kind == disk::Kind::kFolder ? "a folder" : "not a regular file";
    return regular;
}

ReadStatus ReadFile(const std::string& relPath, std::string& out, size_t cap) {
    out.clear();
    std::string path = FullPath(relPath);
    if (path.empty()) return ReadStatus::kMissing;
    // Non-blocking, so that a FIFO in the file's place cannot stall the open.
    int fd = disk::OpenRead(path, true);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            KeptFiles().erase(path);
            KnownFiles().erase(path);
            return ReadStatus::kMissing;
        }
        return Unreadable(path, std::strerror(err));
    }
    disk::Info st;
    ReadStatus status = ReadStatus::kOk;
    if (!disk::InfoOf(fd, st)) {
        status = Unreadable(path, std::strerror(errno));
    } else if (st.kind == disk::Kind::kFolder) {
        status = Unreadable(path, "a folder is in its place");
    } else if (st.kind != disk::Kind::kRegular) {
        status = Damaged(path, KindOf(st.kind));
    } else if (st.size > cap) {
        status = Damaged(
            path, std::to_string(st.size) + " bytes, more than the " + std::to_string(cap) + " such a file may hold");
    } else {
        out.reserve(static_cast<size_t>(st.size));
        char buf[65536];
        while (out.size() <= cap) {
            long n = disk::Read(fd, buf, sizeof buf);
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
    disk::Close(fd);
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
    int fd = disk::MakeTemporary(tmp, 4);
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
    disk::Info old;
    if (!step && disk::SetMode(fd, ModeFor(mode, disk::InfoAt(target, old, false) ? &old : nullptr)) != 0)
        fail("setting the temporary file's mode", errno);
    size_t done = 0;
    while (!step && done < bytes.size()) {
        long n = disk::Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0)
            fail("writing the temporary file", errno);
        else
            done += static_cast<size_t>(n);
    }
    if (!step && disk::Sync(fd) != 0) fail("syncing the temporary file", errno);
    if (disk::Close(fd) != 0) fail("closing the temporary file", errno);
    if (step) {
        disk::Remove(tmp);
        tmp.clear();
        SaveFailed(target, step, err);
        return false;
    }
    return true;
}

// Puts a written temporary file in the target's place.
bool ReplaceWith(const std::string& target, const std::string& tmp, const std::string& bytes) {
    disk::Info st;
    if (disk::Rename(tmp, target) != 0 || !disk::InfoAt(target, st, true)) {
        int err = errno;
        disk::Remove(tmp);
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

namespace {

// A save path relative to the user data folder, of a file of the folder
// "save" itself.
bool InSaveFolder(const std::string& rel) {
    constexpr std::string_view kSave = "save/";
    if (rel.size() <= kSave.size() || rel.compare(0, kSave.size(), kSave) != 0) return false;
    const std::string name = rel.substr(kSave.size());
    return name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Whether tmp is a temporary that WriteTemporary makes beside target.
bool TemporaryOf(const std::string& tmp, const std::string& target) {
    const std::string name = target.substr(5), prefix = "save/." + name + ".";
    return InSaveFolder(tmp) && tmp.size() == prefix.size() + 6 + 4 && tmp.compare(0, prefix.size(), prefix) == 0 &&
           tmp.ends_with(".tmp");
}

// The journal of a set: its header, then for each step in order 'R', the
// temporary and the target (a replacement) or 'D' and the target (a
// removal), each name ended by a NUL; the names relative to the user data
// folder.
std::string JournalOf(const std::vector<std::pair<std::string, std::string>>& steps) {
    std::string j(kJournalHeader);
    for (const auto& [tmp, target] : steps) {
        j += tmp.empty() ? 'D' : 'R';
        if (!tmp.empty()) j += tmp + '\0';
        j += target + '\0';
    }
    return j;
}

// Reads a journal back; false when it is not one this game wrote.
bool ParseJournal(const std::string& j, std::vector<std::pair<std::string, std::string>>& steps) {
    if (j.compare(0, kJournalHeader.size(), kJournalHeader) != 0) return false;
    size_t at = kJournalHeader.size();
    auto name = [&](std::string& out) {
        const size_t end = j.find('\0', at);
        if (end == std::string::npos) return false;
        out = j.substr(at, end - at);
        at = end + 1;
        return InSaveFolder(out);
    };
    while (at < j.size()) {
        const char kind = j[at++];
        std::string tmp, target;
        if (kind == 'R') {
            if (!name(tmp) || !name(target) || !TemporaryOf(tmp, target)) return false;
        } else if (kind != 'D' || !name(target)) {
            return false;
        }
        steps.emplace_back(std::move(tmp), std::move(target));
    }
    return true;
}

// Puts a step of a journal in place: a temporary still there replaces its
// target (one already gone was put in place before the stop), a target to
// remove goes.
bool RedoStep(const std::string& tmpRel, const std::string& targetRel) {
    if (tmpRel.empty()) return Remove(targetRel);
    const std::string tmp = FullPath(tmpRel), target = FullPath(targetRel);
    disk::Info st;
    if (!disk::InfoAt(tmp, st, false)) return true;
    if (st.kind == disk::Kind::kRegular && disk::Rename(tmp, target) == 0) return true;
    const int err = st.kind == disk::Kind::kRegular ? errno : EINVAL;
    LastErrorNumber() = err;
    std::fprintf(stderr, "hiryo: could not finish the save a stop cut short: %s: %s\n", Shown(target).c_str(),
                 std::strerror(err));
    return false;
}

}  // namespace

WriteSet::~WriteSet() {
    for (const Entry& e : entries)
        if (!e.tmp.empty()) disk::Remove(e.tmp);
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
    if (failed) return false;
    // A set that replaces files, and does more than that, is switched over
    // under a journal, written and synced first: should the program stop in
    // the middle, the next start finishes the switch (RemoveStaleTemporaries),
    // and no record is left beside another's screenshot. Removals alone need
    // none: a position removed before the stop is one the list no longer has
    // either way.
    size_t replacements = 0;
    for (const Entry& e : entries) replacements += !e.remove;
    const bool journaled = replacements > 0 && entries.size() > 1;
    if (journaled) {
        const size_t base = UserDataDir().size() + 1;
        std::vector<std::pair<std::string, std::string>> steps;
        for (const Entry& e : entries)
            steps.emplace_back(e.remove ? "" : e.tmp.substr(base), e.remove ? e.target : e.target.substr(base));
        const std::string journal = FullPath(kJournal);
        if (!WriteAtomic(kJournal, JournalOf(steps), 0600) ||
            !SyncFolder(journal.substr(0, journal.rfind('/')), journal))
            return false;
    }
    // Once the switch has begun, every step is tried: the nearer the whole set.
    bool ok = true;
    for (Entry& e : entries) {
        if (e.remove) {
            ok &= savefiles::Remove(e.target);
        } else {
            ok &= ReplaceWith(e.target, e.tmp, e.bytes);
            e.tmp.clear();
        }
    }
    if (journaled) ok &= savefiles::Remove(kJournal);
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
    if (disk::Remove(path) == 0) return SyncFolderSoon(path.substr(0, path.rfind('/')), path);
    int err = errno;
    // A file that is not there (or cannot be: its folder is a file) is gone,
    // whatever a read-only or closed folder answers.
    disk::Info st;
    if (err == ENOENT || err == ENOTDIR || (!disk::InfoAt(path, st, false) && (errno == ENOENT || errno == ENOTDIR)))
        return true;
    LastErrorNumber() = err;
    if (FirstFailureIn(path.substr(0, path.rfind('/')), err))
        std::fprintf(stderr, "hiryo: could not remove %s: %s\n", Shown(path).c_str(), std::strerror(err));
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
                         Shown(dir).c_str(), step, Shown(path).c_str(), std::strerror(err));
        return false;
    };
    if (!MakeDirs(dir, path)) return false;  // said why; no temporary can be there either
    // The lock file may be deleted and made anew between the open and the lock: then again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = disk::OpenLockFile(path);
        if (fd < 0) return cannot("opening", errno);
        disk::Info st;
        if (!disk::InfoOf(fd, st) || st.kind != disk::Kind::kRegular) {
            disk::Close(fd);
            return cannot("checking", EINVAL);  // not a regular file
        }
        if (disk::TryLock(fd) != 0) {
            int err = errno;
            disk::Close(fd);
            if (err != EWOULDBLOCK) return cannot("locking", err);
            std::fprintf(stderr,
                         "hiryo: another copy of the game is using the save folder %s (it holds %s): this copy "
                         "saves nothing, and that copy's temporary files younger than a minute are left there\n",
                         Shown(dir).c_str(), Shown(path).c_str());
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
    if (held.fd >= 0) disk::Close(held.fd);
    held = HeldLock{};
    ReadOnly() = false;
}

bool SavingRefused() { return ReadOnly(); }

namespace {
// Finishes the switch-over of a set of writes that the program's stop cut
// short, from its journal.
void FinishCutSet() {
    std::string journal;
    const ReadStatus status = ReadFile(kJournal, journal, 1u << 20);
    if (status == ReadStatus::kMissing || status == ReadStatus::kUnreadable) return;
    std::vector<std::pair<std::string, std::string>> steps;
    if (status == ReadStatus::kOk && !ParseJournal(journal, steps)) {
        steps.clear();
        std::fprintf(stderr, "hiryo: ignoring the damaged file %s: not a journal of this game's saves\n",
                     ShownPath(kJournal).c_str());
    }
    bool done = true;
    for (const auto& [tmp, target] : steps) done &= RedoStep(tmp, target);
    if (done) Remove(kJournal);
    const std::string path = FullPath(kJournal);
    SyncFolder(path.substr(0, path.rfind('/')), path);
}
}  // namespace

int RemoveStaleTemporaries() {
    std::string dir = FullPath("save");
    if (dir.empty()) return 0;
    // Only a copy of the game that holds the folder's lock can be sure no
    // other write is under way there.
    const bool alone = HoldsLock(dir);
    if (alone) FinishCutSet();
    std::vector<std::string> names;
    if (!disk::ListFolder(dir, names)) return 0;
    int removed = 0;
    time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        if (name.size() <= 5 || name[0] != '.' || name[1] == '.' || !name.ends_with(".tmp")) continue;
        const std::string path = dir + "/" + name;
        disk::Info st;
        if (!disk::InfoAt(path, st, false) || st.kind != disk::Kind::kRegular) continue;
        if (!alone && now - st.mtimeSec < kStaleSeconds) continue;
        if (disk::Remove(path) == 0) {
            ++removed;
        } else {
            std::fprintf(stderr, "hiryo: could not remove the stale temporary file %s: %s\n",
                         Shown(dir + "/" + name).c_str(), std::strerror(errno));
        }
    }
    return removed;
}

}  // namespace savefiles
