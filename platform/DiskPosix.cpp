/*
 * Carries out the disk calls on POSIX systems, mostly as one system call each, whose result and
 * errno go straight back to the caller. Both metadata queries meet in Fill, which turns a stat
 * result into an Info. Descriptors are opened close-on-exec, so a program started from this one
 * does not inherit them. Two calls also involve the page: TryLock asks it before locking, and
 * SyncFolder tells it after a successful sync.
 */
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/Disk.h"
#include "platform/Page.h"

namespace disk {
namespace {

// kLink can only come from InfoAt with followLink false: the other queries describe a link's
// target.
Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return Kind::kRegular;
    if (S_ISDIR(mode)) return Kind::kFolder;
    if (S_ISFIFO(mode)) return Kind::kFifo;
    if (S_ISCHR(mode)) return Kind::kCharDevice;
    if (S_ISBLK(mode)) return Kind::kBlockDevice;
    if (S_ISSOCK(mode)) return Kind::kSocket;
    if (S_ISLNK(mode)) return Kind::kLink;
    return Kind::kOther;
}

void Fill(const struct stat& st, Info& info) {
    info.kind = KindOf(st.st_mode);
    info.size = static_cast<uint64_t>(st.st_size);
    info.device = static_cast<uint64_t>(st.st_dev);
    info.inode = static_cast<uint64_t>(st.st_ino);
    info.mtimeSec = st.st_mtim.tv_sec;
    info.mtimeNsec = st.st_mtim.tv_nsec;
    // Drops the file type and keeps the permission, setuid, setgid and sticky bits: 0100644
    // becomes 0644.
    info.mode = st.st_mode & 07777;
    info.mine = st.st_uid == ::geteuid();
}

}  // namespace

int OpenRead(const std::string& path, bool nonBlocking) {
    // Without O_NONBLOCK, opening a FIFO to read waits until some process opens it to write.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (nonBlocking ? O_NONBLOCK | O_NOCTTY : 0));
}

int OpenLockFile(const std::string& path) {
    // Read access is enough for flock. The mode applies only to a newly made file, less the umask;
    // a link in its place makes the open fail.
    return ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
}

int MakeTemporary(std::string& pathTemplate, int suffixLength) {
    // The chosen letters are written into the caller's own string, which then holds the real name.
    return ::mkostemps(pathTemplate.data(), suffixLength, O_CLOEXEC);
}

bool InfoOf(int fd, Info& info) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    Fill(st, info);
    return true;
}

bool InfoAt(const std::string& path, Info& info, bool followLink) {
    struct stat st {};
    if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return false;
    Fill(st, info);
    return true;
}

long Read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
long Write(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
int Close(int fd) { return ::close(fd); }
int Sync(int fd) { return ::fsync(fd); }
int SetMode(int fd, unsigned mode) { return ::fchmod(fd, static_cast<mode_t>(mode)); }
int TryLock(int fd) {
    // A page's files are its own copy: the page knows whether another tab holds the saves.
    if (!page::HoldsSaves()) {
        // The same errno flock gives for a lock held elsewhere, so callers need one test for both
        // cases.
        errno = EWOULDBLOCK;
        return -1;
    }
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

int Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int Remove(const std::string& path) { return ::unlink(path.c_str()); }
int MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0755); }

int SyncFolder(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = ::fsync(fd);
    // close may overwrite errno, so the sync's own error is kept across it.
    int err = errno;
    ::close(fd);
    errno = err;
    if (result == 0) page::Saved();  // a page keeps its files in the browser's store
    return result;
}

bool ListFolder(const std::string& path, std::vector<std::string>& names) {
    // Names are added after those already in the vector, which is not cleared here.
    DIR* d = ::opendir(path.c_str());
    if (!d) return false;
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return true;
}

unsigned UserUmask() {
    // Linux lists the mask here on kernels that have the Umask line; elsewhere the code goes on to
    // umask itself, which reports the old mask only by setting a new one.
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(f);
        if (found) return mask;
    }
    mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string DefaultUserDataDir(std::string& why) {
    why.clear();
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and HOME is tried next.
    if (std::string xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') return xdg + "/hiryo";
    std::string home = Environment("HOME");
    if (home.empty()) {
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf returns -1 when it has no fixed limit; the buffer is then 16384 bytes.
        std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
        struct passwd pw {};
        struct passwd* found = nullptr;
        // A user without an entry gives result 0 with found null, so both are tested.
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
            found->pw_dir[0] == '/')
            home = found->pw_dir;
    }
    if (home.empty()) {
        why = "no home folder: HOME is unset and user " + std::to_string(::getuid()) +
              " has none in the password database";
        return {};
    }
    return home + "/.local/share/hiryo";
}

std::string Shown(const std::string& path) { return path; }

std::string Slashed(const std::string& path) { return path; }

std::string ProgramDir() {
#ifdef __EMSCRIPTEN__
    return "/game";  // where the page puts data.dat
#else
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink writes no terminating NUL, so the length comes from its result.
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
#endif
}

}  // namespace disk
#endif
