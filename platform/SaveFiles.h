// The user's save folder and whole-file writes that never leave half a file.
// Save paths are relative to the user data folder: "save/system.dat" lies in
// $HIRYO_HOME, else $XDG_DATA_HOME/hiryo (when absolute), else
// $HOME/.local/share/hiryo, the home folder coming from the password
// database when HOME is unset.
//
// Reading trusts no file: only regular files are read, each up to a size cap
// that fits its kind; anything else is damaged, handled like a missing file,
// with a line on stderr. A file that exists but cannot be read is left as it
// is for the rest of the run: writes and removals of it are refused.
//
// Writes skip a file whose content is already on disk as last read or
// written here (same bytes, and the file not touched since).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace savefiles {

// Size caps of the save files' kinds.
constexpr size_t kDefaultCap = 16u << 20;
constexpr size_t kScreenshotCap = 4u << 20;  // a 960x540 PNG, stored without compression

std::string UserDataDir();  // empty when no home folder can be found
std::string FullPath(const std::string& relPath);
// The full path as a message shows it (see Printable).
std::string ShownPath(const std::string& relPath);

// Creates the folder "save" (and the user data folder) if needed.
bool EnsureSaveDir();

enum class ReadStatus {
    kOk,
    kMissing,     // no such file
    kDamaged,     // not a regular file, or larger than its cap: as if missing
    kUnreadable,  // exists but cannot be read: kept unwritten from now on
};

// Reads a whole regular file of at most cap bytes.
ReadStatus ReadFile(const std::string& relPath, std::string& out, size_t cap = kDefaultCap);
// The same, true only for kOk (out is then the file's bytes).
bool Read(const std::string& relPath, std::string& out, size_t cap = kDefaultCap);
// Whether a regular file stands there, without reading it (a FIFO in its
// place cannot stall the check); else why not, "" when it is simply missing.
bool RegularFileAt(const std::string& relPath, std::string& why);

// Writes bytes to a fresh temporary file beside the target (".<name>.XXXXXX.tmp"),
// syncs it, renames it over the old one and syncs the folder (and the folder
// above each folder it makes). The file gets mode, narrowed by the user's
// umask and by a narrower mode of the user's own file it replaces, and
// always the owner's reading and writing. On any failure
// the old file is untouched, one line goes to stderr and false is returned.
// A file kept unwritten is not touched (false, silently: its read said so).
bool WriteAtomic(const std::string& relPath, const std::string& bytes, unsigned mode = 0644);

// Deletes a file; true when it is gone (also when it was never there).
bool Remove(const std::string& relPath);

// Whole-file writes that replace their targets only together: Add writes
// and syncs a temporary file beside its target (a file whose content is
// already on disk is left alone); Commit then puts them in place, with the
// removals, in the order added, and only when every Add succeeded. A set
// that is not committed leaves every target as it was. A set of more than
// one change is switched over under a journal (save/writeset.journal): a stop in
// the middle leaves it, and the next start finishes the switch.
class WriteSet {
public:
    WriteSet() = default;
    ~WriteSet();  // drops the temporaries of a set not committed
    WriteSet(const WriteSet&) = delete;
    WriteSet& operator=(const WriteSet&) = delete;
    bool Add(const std::string& relPath, const std::string& bytes, unsigned mode = 0644);
    void Remove(const std::string& relPath);
    // False when an Add failed (nothing was replaced) or a replacement failed.
    bool Commit();

private:
    struct Entry {
        std::string target;  // full path; the relative path for a removal
        std::string tmp;
        std::string bytes;
        bool remove;
    };
    std::vector<Entry> entries;
    bool failed = false;
};

// The error number of the last save that failed (0 when none has).
int LastError();

// Tests: when set, a write of a file for which it returns an error number
// fails as if the file system had answered so.
std::function<int(const std::string& path)>& WriteFault();

// While one lives, the writes sync each folder once, when the outermost
// batch finishes, instead of after every file (a file is renamed into place
// at once either way).
class FolderSyncBatch {
public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;
    // Syncs the folders written to; false (and a line on stderr) on failure.
    bool Finish();

private:
    bool outermost;
    bool finished = false;
};

// The mark of a file that must not be written or removed in this run.
void KeepUnwritten(const std::string& relPath);
void AllowWrite(const std::string& relPath);
bool Writable(const std::string& relPath);

// The save folder's lock: an advisory lock (flock) on save/.lock that a
// running game holds for the rest of its run, so that no other copy takes it
// for stale. Taking it makes the folder if needed; a lock of another folder
// this process held is let go. False, with a line on stderr, when another
// copy of the game holds it or it cannot be made. While another copy holds
// it, this one writes and removes nothing (its saves fail with EBUSY) until
// it lets go of the lock, so that the two never overwrite each other.
bool LockSaveFolder();
// Whether saves are refused because another copy holds the folder.
bool SavingRefused();
void UnlockSaveFolder();

// Finishes a set of writes that a stop cut short in its switch-over (when
// this process holds the folder's lock: see WriteSet), then deletes the
// temporaries that interrupted writes left in the folder "save"
// (".<name>.XXXXXX.tmp", and the older ".<name>.tmp"): every one when this
// process holds the folder's lock, else all but those younger than a
// minute, which may belong to another copy's write still under way. Returns
// how many were removed.
int RemoveStaleTemporaries();

}  // namespace savefiles
