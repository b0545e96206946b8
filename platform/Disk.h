// The disk, one call per step the save and data files take. Paths are UTF-8
// with '/' between folders everywhere; a call fails as POSIX calls do (-1 or
// false, and errno). DiskPosix.cpp and DiskWindows.cpp hold the two sides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace disk {

enum class Kind { kRegular, kFolder, kFifo, kCharDevice, kBlockDevice, kSocket, kLink, kOther };

// What a file is; device and inode say which file it is.
struct Info {
    Kind kind = Kind::kOther;
    uint64_t size = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t mtimeSec = 0;
    long mtimeNsec = 0;
    unsigned mode = 0;  // permission bits
    bool mine = true;   // owned by this process's user
};

// A file opened to be read (no controlling terminal; nonBlocking: a FIFO
// in its place cannot stall the open); a descriptor or -1.
int OpenRead(const std::string& path, bool nonBlocking);
// The save folder's lock file, made when missing, a link in its place not followed.
int OpenLockFile(const std::string& path);
// Makes and opens a new file from a template ending in "XXXXXX" and the
// suffixLength characters after them, which are filled in.
int MakeTemporary(std::string& pathTemplate, int suffixLength);

bool InfoOf(int fd, Info& info);
bool InfoAt(const std::string& path, Info& info, bool followLink);

long Read(int fd, void* buffer, size_t size);
long Write(int fd, const void* buffer, size_t size);
int Close(int fd);
int Sync(int fd);
int SetMode(int fd, unsigned mode);
// Takes the file's lock without waiting: -1 and EWOULDBLOCK when another holds it.
int TryLock(int fd);

// from takes to's place in one step.
int Rename(const std::string& from, const std::string& to);
int Remove(const std::string& path);
int MakeFolder(const std::string& path);
// Makes a folder's new and renamed entries last (0 where folders need no sync).
int SyncFolder(const std::string& path);
// The names in a folder, "." and ".." among them; false when it cannot be listed.
bool ListFolder(const std::string& path, std::vector<std::string>& names);

// The user's file creation mask, read without changing it.
unsigned UserUmask();
// An environment variable ("" when unset).
std::string Environment(const char* name);
// Where the user's data goes by default (HIRYO_HOME aside); "" when there
// is none, and why in why.
std::string DefaultUserDataDir(std::string& why);
// The folder of the running program ("" when unknown).
std::string ProgramDir();
// A path as the system's own messages write it (backslashes on Windows).
std::string Shown(const std::string& path);
// A path given by the user (an environment variable) with '/' between its
// folders, as the game's own paths have.
std::string Slashed(const std::string& path);

}  // namespace disk
