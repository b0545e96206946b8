/*
 * Carries out the same disk calls on Windows while keeping the POSIX conventions of descriptors,
 * -1 or false, and errno. Paths are widened from UTF-8 to UTF-16 on the way in, and names are
 * narrowed on the way out. Files are opened as Windows handles and wrapped by Descriptor; later
 * calls go through the C runtime or get the handle back with Handle. Failed translates the
 * thread's last Windows error, so it must run before another system call replaces that error.
 */
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/Disk.h"

namespace disk {
namespace {

// Converts in two passes: the first, without a buffer, returns the length needed and the second
// fills it. Empty text returns early because the system call treats a length of 0 as an error.
std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string Narrow(const wchar_t* wide, size_t length) {
    if (length == 0) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// The last Windows error as an errno value; always -1.
int Failed() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: errno = ENOENT; break;
    case ERROR_DIRECTORY: errno = ENOTDIR; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: errno = EACCES; break;
    case ERROR_LOCK_VIOLATION: errno = EWOULDBLOCK; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_WRITE_PROTECT: errno = EROFS; break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: errno = ENOMEM; break;
    case ERROR_TOO_MANY_OPEN_FILES: errno = EMFILE; break;
    case ERROR_FILENAME_EXCED_RANGE: errno = ENAMETOOLONG; break;
    case ERROR_DIR_NOT_EMPTY: errno = ENOTEMPTY; break;
    // Errors without a close errno match are reported as a general I/O error.
    default: errno = EIO; break;
    }
    return -1;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A C runtime descriptor for a handle (the descriptor owns it).
int Descriptor(HANDLE h, int flags) {
    if (h == INVALID_HANDLE_VALUE) return Failed();
    // Binary mode keeps the runtime from translating CR LF pairs and from taking Ctrl-Z as the end
    // of the file.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY);
    if (fd < 0) {
        // The runtime has not taken the handle over when this fails, so it is still ours to close.
        CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

bool Fill(HANDLE h, Info& info) {
    // Consoles and pipes are settled first, since the file information call below works on disk
    // files; their other fields stay at the defaults.
    switch (GetFileType(h)) {
    case FILE_TYPE_CHAR:
        info = Info{};
        info.kind = Kind::kCharDevice;
        return true;
    case FILE_TYPE_PIPE:
        info = Info{};
        info.kind = Kind::kFifo;
        return true;
    default: break;
    }
    BY_HANDLE_FILE_INFORMATION fi;
    // Failed always returns -1, so this sets errno and returns false; InfoAt and ListFolder use
    // the same form.
    if (!GetFileInformationByHandle(h, &fi)) return Failed() == 0;
    // The reparse test comes first because a link to a folder carries the folder attribute too.
    info.kind = (fi.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Kind::kLink
                : (fi.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)   ? Kind::kFolder
                                                                     : Kind::kRegular;
    info.size = (static_cast<uint64_t>(fi.nFileSizeHigh) << 32) | fi.nFileSizeLow;
    info.device = fi.dwVolumeSerialNumber;
    info.inode = (static_cast<uint64_t>(fi.nFileIndexHigh) << 32) | fi.nFileIndexLow;
    // 100-nanosecond ticks since 1601.
    const uint64_t ticks =
        (static_cast<uint64_t>(fi.ftLastWriteTime.dwHighDateTime) << 32) | fi.ftLastWriteTime.dwLowDateTime;
    constexpr uint64_t kTo1970 = 116444736000000000ull;
    // Times before 1970 become 0, as the unsigned subtraction would wrap to a huge value.
    const uint64_t since1970 = ticks > kTo1970 ? ticks - kTo1970 : 0;
    info.mtimeSec = static_cast<int64_t>(since1970 / 10000000u);
    // The remainder is in 100 ns ticks: 15000000 ticks after 1970 give 1 second and 500000000
    // nanoseconds.
    info.mtimeNsec = static_cast<long>(since1970 % 10000000u) * 100;
    const bool readOnly = fi.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
    // Permission bits are made up from the kind and the read-only attribute.
    info.mode = info.kind == Kind::kFolder ? 0755 : readOnly ? 0444 : 0644;
    info.mine = true;
    return true;
}

HANDLE Handle(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

}  // namespace

int OpenRead(const std::string& path, bool) {
    // Others may still replace or delete the file while it is open, as on POSIX.
    HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    return Descriptor(h, _O_RDONLY);
}

int OpenLockFile(const std::string& path) {
    // OPEN_ALWAYS opens the file or makes it. A link in its place is opened itself, and InfoOf
    // then reports kLink.
    HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return Descriptor(h, _O_RDONLY);
}

int MakeTemporary(std::string& pathTemplate, int suffixLength) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Index just past the X's: "save/aXXXXXX.tmp" with suffixLength 4 has 16 characters, so end is
    // 12 and the letters go to 6 through 11.
    const size_t end = pathTemplate.size() - static_cast<size_t>(suffixLength);
    if (suffixLength < 0 || end < 6 || pathTemplate.compare(end - 6, 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    static uint64_t counter = 0;
    uint64_t seed = GetTickCount64() ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The counter runs on across calls, so two calls within the same clock tick still start
        // from different values.
        uint64_t v = seed + 0x9E3779B97F4A7C15ull * ++counter;
        // Each letter is one base-62 digit of v, lowest first.
        for (size_t i = end - 6; i < end; ++i, v /= 62) pathTemplate[i] = kLetters[v % 62];
        // CREATE_NEW fails when the name is taken, making the test and the creation one step.
        HANDLE h = CreateFileW(Widen(pathTemplate).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) return Descriptor(h, _O_RDWR);
        // Only a taken name is worth another try; a missing folder, for one, would fail all 100
        // times.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return Failed();
    }
    errno = EEXIST;
    return -1;
}

bool InfoOf(int fd, Info& info) {
    HANDLE h = Handle(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    return Fill(h, info);
}

bool InfoAt(const std::string& path, Info& info, bool followLink) {
    // Backup semantics are required to open a folder at all, and asking only for attributes needs
    // no right to read the contents.
    HANDLE h = CreateFileW(Widen(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
    if (h == INVALID_HANDLE_VALUE) return Failed() == 0;
    bool ok = Fill(h, info);
    int err = errno;
    CloseHandle(h);
    errno = err;
    return ok;
}

long Read(int fd, void* buffer, size_t size) {
    // The runtime counts in int, so a larger request is cut to INT_MAX and comes back short; the
    // caller has to go on from the returned count.
    return _read(fd, buffer, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
}

long Write(int fd, const void* buffer, size_t size) {
    return _write(fd, buffer, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
}

int Close(int fd) { return _close(fd); }

// Flushing needs a handle with write access, which MakeTemporary's descriptors have and OpenRead's
// do not.
int Sync(int fd) { return FlushFileBuffers(Handle(fd)) ? 0 : Failed(); }

// Windows has no mode bits but read-only, and the owner always writes.
int SetMode(int, unsigned) { return 0; }

int TryLock(int fd) {
    // Offset 0 with the largest length covers the whole file, and the range may reach past its
    // end, so an empty lock file can be locked.
    OVERLAPPED at{};
    if (LockFileEx(Handle(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &at))
        return 0;
    if (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING) {
        errno = EWOULDBLOCK;
        return -1;
    }
    return Failed();
}

int Rename(const std::string& from, const std::string& to) {
    // Without the replace flag an existing target would make the move fail; write-through holds
    // the return until the move is on disk.
    return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : Failed();
}

int Remove(const std::string& path) { return DeleteFileW(Widen(path).c_str()) ? 0 : Failed(); }

int MakeFolder(const std::string& path) {
    const std::wstring wide = Widen(path);
    if (CreateDirectoryW(wide.c_str(), nullptr)) return 0;
    // Kept because GetFileAttributesW may replace the last error, and put back before Failed reads
    // it.
    const DWORD err = GetLastError();
    // A drive ("C:") or a folder already there.
    DWORD attributes = GetFileAttributesW(wide.c_str());
    // Windows can report another error, such as access denied, for a drive root; callers get
    // EEXIST for any folder that is already there.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EEXIST;
        return -1;
    }
    SetLastError(err);
    return Failed();
}

// A folder's entries last once written on the file systems Windows uses.
int SyncFolder(const std::string&) { return 0; }

bool ListFolder(const std::string& path, std::vector<std::string>& names) {
    WIN32_FIND_DATAW found;
    // The pattern matches every entry; the basic level skips looking up short 8.3 names.
    HANDLE h = FindFirstFileExW(Widen(path + "/*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return Failed() == 0;
    do {
        names.push_back(Narrow(found.cFileName, wcslen(found.cFileName)));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return true;
}

// Fits the modes Fill reports: 0666 less 022 is 0644, and 0777 less 022 is 0755.
unsigned UserUmask() { return 022; }

std::string Environment(const char* name) {
    const wchar_t* value = _wgetenv(Widen(name).c_str());
    return value ? Narrow(value, wcslen(value)) : "";
}

std::string DefaultUserDataDir(std::string& why) {
    why.clear();
    std::string appData = Environment("APPDATA");
    if (appData.empty()) {
        why = "no folder for the game's data: APPDATA is unset";
        return {};
    }
    // APPDATA comes with backslashes: "D:\Data" gives "D:/Data/hiryo".
    return Slashed(appData) + "/hiryo";
}

std::string Slashed(const std::string& path) {
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return slashed;
}

std::string Shown(const std::string& path) {
    std::string shown = path;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    return shown;
}

std::string ProgramDir() {
    std::wstring buf(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    // A result equal to the buffer size means the path was cut off, so it counts as unknown.
    if (n == 0 || n >= buf.size()) return {};
    // Slashes are unified first so that rfind('/') finds the last folder: "C:\Games\hiryo.exe"
    // gives "C:/Games".
    std::string exe = Slashed(Narrow(buf.data(), n));
    return exe.substr(0, exe.rfind('/'));
}

}  // namespace disk
#endif
