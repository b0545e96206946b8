#include "platform/SaveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace savefiles {
namespace {

bool MakeDirs(const std::string& path) {
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            std::string part = path.substr(0, pos);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

}  // namespace

std::string UserDataDir() {
    if (const char* home = std::getenv("HIRYO_HOME"); home && *home) return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hiryo";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/hiryo";
}

std::string FullPath(const std::string& relPath) { return UserDataDir() + "/" + relPath; }

bool EnsureSaveDir() { return MakeDirs(FullPath("save")); }

bool Read(const std::string& relPath, std::string& out, size_t maxBytes) {
    FILE* f = std::fopen(FullPath(relPath).c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    while (out.size() < maxBytes) {
        size_t want = std::min(sizeof buf, maxBytes - out.size());
        size_t n = std::fread(buf, 1, want, f);
        if (n == 0) break;
        out.append(buf, n);
    }
    std::fclose(f);
    return true;
}

bool WriteAtomic(const std::string& relPath, const std::string& bytes, unsigned mode) {
    std::string target = FullPath(relPath);
    size_t slash = target.rfind('/');
    if (!MakeDirs(target.substr(0, slash))) return false;
    std::string tmp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    ::fchmod(fd, mode);  // the umask must not widen or narrow it
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool Remove(const std::string& relPath) { return std::remove(FullPath(relPath).c_str()) == 0; }

}  // namespace savefiles
