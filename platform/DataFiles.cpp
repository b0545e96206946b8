#include "platform/DataFiles.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

#include "hiryo_build.h"
#include "platform/Cp932.h"
#include "platform/Disk.h"
#include "platform/Printable.h"

namespace datafiles {
namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 0x7F are where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsFile(const std::string& p) {
    disk::Info st;
    return disk::InfoAt(p, st, true) && st.kind == disk::Kind::kRegular;
}

}  // namespace

// The order is the search order: a file beside the program wins over the installed one. Whether
// the folders exist is not checked here.
std::vector<std::string> DefaultRoots() {
    std::vector<std::string> roots;
    if (std::string dir = disk::ProgramDir(); !dir.empty()) {
        roots.push_back(dir);
        // Installed: <prefix>/bin/hiryo reads <prefix>/share/hiryo.
        roots.push_back(dir + "/../share/hiryo");
    }
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    roots.emplace_back(HIRYO_SOURCE_DIR);  // a build folder's programs read the source tree's data/
#endif
    return roots;
}

namespace {

// Archives are only read, so the handle is discarded rather than closed with zip_close, which is
// the call that writes changes.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// One opened archive with its entry names folded to lower case. Entries whose
// claimed sizes cannot be true are left out (reported once when opened).
struct Archive {
    std::string path;
    std::unique_ptr<zip_t, ZipCloser> zip;
    struct Entry {
        zip_uint64_t index;
        // The size the archive's directory claims. ReadFromArchive holds the entry to exactly this
        // many bytes.
        zip_uint64_t size;
    };
    std::map<std::string, Entry> entries;
};

// Where a path has been found so far, in the order tried: root by root, the
// entries of the archives that hold it (nearest packed folder first), then
// the loose file. Found a step at a time, as a read needs the next place, so
// no archive is opened before the ones in front of it have failed; and kept
// for the generation, as a game asks for the same files again and again.
struct Place {
    Archive* archive = nullptr;  // null: the loose file
    const Archive::Entry* entry = nullptr;
    std::string name;  // the entry's name as asked for, or the loose file's path
};
struct Places {
    std::vector<std::string> parts;
    std::vector<Place> found;
    size_t root = 0;   // the root looked under next
    size_t depth = 0;  // under it, the folder depth tried next as an archive (0: the loose file)
    bool treeAsked = false;
    std::string missingTree;  // what to say when the path is nowhere ("" for nothing)
};

// What every thread's reader starts from; generation counts the changes.
struct Config {
    std::mutex mutex;
    std::vector<std::string> roots = DefaultRoots();
    std::string key = HIRYO_ARCHIVE_KEY;
    unsigned generation = 0;
};

Config& config() {
    static Config c;
    return c;
}

// Each thread reads through its own folder listings and archive handles, so
// the sound loader never waits on the frame thread or the other way round.
struct State {
    unsigned generation = ~0u;
    std::vector<std::string> roots;
    std::string key;
    std::map<std::string, std::vector<std::string>> listings;
    std::unordered_map<std::string, std::string> resolved;     // root, NUL, path: the path found ("" for none)
    std::map<std::string, std::unique_ptr<Archive>> archives;  // null: no archive there
    std::unordered_map<std::string, Places> places;            // by the path asked for
};

State& state() {
    thread_local State s;
    Config& c = config();
    std::lock_guard<std::mutex> guard(c.mutex);
    if (s.generation != c.generation) {
        s.generation = c.generation;
        s.roots = c.roots;
        s.key = c.key;
        s.listings.clear();
        s.resolved.clear();
        s.places.clear();
        s.archives.clear();
    }
    return s;
}

const std::vector<std::string>& Listing(const std::string& dir) {
    auto& cache = state().listings;
    auto it = cache.find(dir);
    if (it != cache.end()) return it->second;
    std::vector<std::string> names;
    disk::ListFolder(dir, names);
    // Resolve searches the names with binary_search, which needs them sorted. The order also
    // settles which name is taken when several differ only in case.
    std::sort(names.begin(), names.end());
    // The listing is kept until the generation changes. Adding other folders does not move it,
    // since map elements stay in place.
    return cache.emplace(dir, std::move(names)).first->second;
}

// Cuts at both kinds of slash and drops empty and "." parts: "a//b\./c" gives a, b, c. A ".." is
// kept here and refused by Resolve.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find_first_of("/\\", start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = slash + 1;
    }
    return parts;
}

// Returns null when the archive cannot be opened. The null is cached too, so the file is not tried
// again until the generation changes.
Archive* OpenArchive(const std::string& fsPath) {
    auto& archives = state().archives;
    auto it = archives.find(fsPath);
    if (it != archives.end()) return it->second.get();
    std::unique_ptr<Archive> a;
    disk::Info st;
    int err = 0;
    if (!disk::InfoAt(fsPath, st, true) || st.kind != disk::Kind::kRegular) {
        ReportOnce("cannot open archive " + disk::Shown(fsPath) + ": not a readable file");
    } else if (zip_t* z = zip_open(fsPath.c_str(), ZIP_RDONLY, &err)) {
        a = std::make_unique<Archive>();
        a->path = fsPath;
        a->zip.reset(z);
        // Set before any entry is opened, as libzip uses this password for encrypted entries
        // opened without one of their own.
        zip_set_default_password(z, state().key.c_str());
        const uint64_t archiveBytes = st.size;
        zip_int64_t n = zip_get_num_entries(z, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            auto index = static_cast<zip_uint64_t>(i);
            const char* name = zip_get_name(z, index, 0);
            if (!name) continue;
            zip_stat_t zs;
            constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
            std::string why;
            // libzip marks in valid which fields it filled in; the sizes and the method may be
            // used only when all three bits are set.
            if (zip_stat_index(z, index, 0, &zs) != 0 || (zs.valid & kNeeded) != kNeeded)
                why = "has no sizes";
            else
                why = ImplausibleEntry(zs.size, zs.comp_size, zs.comp_method == ZIP_CM_STORE, archiveBytes);
            if (!why.empty()) {
                ReportOnce("damaged archive " + disk::Shown(fsPath) + ": entry " + name + " " + why);
                continue;
            }
            // Of entries whose names differ only in case, the last one in the archive stays.
            a->entries[Lower(name)] = {index, zs.size};
        }
    } else {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        ReportOnce("cannot open archive " + disk::Shown(fsPath) + ": " + zip_error_strerror(&ze));
        zip_error_fini(&ze);
    }
    return archives.emplace(fsPath, std::move(a)).first->second.get();
}

// Reads an entry in pieces, so that memory follows what really inflates
// rather than what the directory claims, up to where it must end (where its
// checksum is checked too).
bool ReadFromArchive(Archive& a, const std::string& entry, const Archive::Entry& e, std::string& out) {
    const zip_uint64_t size = e.size;
    zip_file_t* f = zip_fopen_index(a.zip.get(), e.index, 0);
    if (!f) {
        ReportOnce("cannot read " + entry + " in archive " + disk::Shown(a.path) + ": " + zip_strerror(a.zip.get()));
        return false;
    }
    out.clear();
    out.reserve(static_cast<size_t>(std::min<uint64_t>(size, 16u << 20)));
    char buf[65536];
    std::string why;
    while (out.size() < size) {
        zip_int64_t n = zip_fread(f, buf, std::min<uint64_t>(sizeof buf, size - out.size()));
        if (n < 0) {
            why = zip_file_strerror(f);
            break;
        }
        if (n == 0) {
            why = "ends after " + std::to_string(out.size()) + " of its " + std::to_string(size) + " bytes";
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    if (why.empty()) {
        zip_int64_t n = zip_fread(f, buf, 1);
        if (n < 0)
            why = zip_file_strerror(f);
        else if (n > 0)
            why = "holds more than its " + std::to_string(size) + " bytes";
    }
    zip_fclose(f);
    if (why.empty()) return true;
    out.clear();
    ReportOnce("cannot read " + entry + " in archive " + disk::Shown(a.path) + ": " + why);
    return false;
}

// Reads a file, or its first limit bytes, into a buffer sized once from
// what the file holds (growing only if it grows while read); no stdio
// buffer in between.
bool ReadLoose(const std::string& fsPath, std::string& out, size_t limit) {
    const int fd = disk::OpenRead(fsPath, false);
    if (fd < 0) {
        ReportOnce("cannot read " + disk::Shown(fsPath) + ": " + std::strerror(errno));
        return false;
    }
    disk::Info st;
    // If the size cannot be had, it counts as 0 and the whole file is read by the second loop, in
    // pieces.
    const size_t stated = disk::InfoOf(fd, st) ? static_cast<size_t>(st.size) : 0;
    out.resize(std::min(stated, limit));
    size_t used = 0;
    int error = 0;
    // Returns 0 both at the end of the file and on an error; error tells the two apart. A read
    // interrupted by a signal is repeated.
    auto readInto = [&](char* at, size_t room) {
        for (;;) {
            const long n = disk::Read(fd, at, room);
            if (n >= 0) return static_cast<size_t>(n);
            if (errno != EINTR) {
                error = errno;
                return size_t{0};
            }
        }
    };
    while (used < out.size()) {
        const size_t n = readInto(out.data() + used, out.size() - used);
        if (n == 0) break;
        used += n;
    }
    // Grown since it was stated (or stated as empty, as some files are): on in pieces.
    if (error == 0 && used == out.size()) {
        char piece[4096];
        while (used < limit) {
            const size_t n = readInto(piece, std::min(sizeof piece, limit - used));
            if (n == 0) break;
            out.append(piece, n);
            used += n;
        }
    }
    disk::Close(fd);
    // Cuts off the unfilled rest when the file turned out shorter than its stated size.
    out.resize(used);
    if (error != 0) {
        ReportOnce("cannot read " + disk::Shown(fsPath) + ": " + std::strerror(error));
        out.clear();
        return false;
    }
    return true;
}

// Finds the next place of p's path; false when there is none.
bool NextPlace(Places& p, const std::vector<std::string>& roots) {
    const std::vector<std::string>& parts = p.parts;
    while (p.root < roots.size()) {
        const std::string& root = roots[p.root];
        if (p.depth >= 1) {
            const size_t k = p.depth--;
            std::string folder;
            for (size_t i = 0; i < k; ++i) folder += (i ? "/" : "") + parts[i];
            std::string dat = ResolveCaseInsensitive(root, folder + ".dat");
            if (dat.empty()) continue;
            if (Archive* a = OpenArchive(dat)) {
                std::string entry;
                for (size_t i = k; i < parts.size(); ++i) entry += (i > k ? "/" : "") + parts[i];
                auto it = a->entries.find(Lower(entry));
                if (it == a->entries.end()) continue;
                p.found.push_back({a, &it->second, std::move(entry)});
                return true;
            }
            continue;
        }
        std::string rel;
        for (size_t i = 0; i < parts.size(); ++i) rel += (i ? "/" : "") + parts[i];
        std::string loose = ResolveCaseInsensitive(root, rel);
        ++p.root;
        p.depth = parts.size() - 1;
        if (!loose.empty()) {
            p.found.push_back({nullptr, nullptr, std::move(loose)});
            return true;
        }
    }
    return false;
}

// A single missing file is the caller's to judge; a missing data tree is
// not: what to say of it, "" when the tree is there.
const std::string& MissingTree(Places& p, const std::vector<std::string>& roots) {
    if (p.treeAsked) return p.missingTree;
    p.treeAsked = true;
    const std::vector<std::string>& parts = p.parts;
    if (parts.size() <= 1) return p.missingTree;
    bool anyTree = false;
    std::string where;
    for (const std::string& root : roots) {
        anyTree = anyTree || !ResolveCaseInsensitive(root, parts[0]).empty() ||
                  !ResolveCaseInsensitive(root, parts[0] + ".dat").empty();
        where += (where.empty() ? "" : ", ") + disk::Shown(root);
    }
    if (!anyTree)
        p.missingTree = "no game data: neither " + parts[0] + ".dat nor " + parts[0] + "/ in " +
                        (where.empty() ? std::string("no folder") : where);
    return p.missingTree;
}

// Reads path from the first place that reads: an archive entry that reads
// whole, or a loose file that is one. out may be null (existence check).
bool Lookup(const std::string& path, std::string* out, size_t limit = SIZE_MAX) {
    State& s = state();
    auto it = s.places.find(path);
    if (it == s.places.end()) {
        Places fresh;
        fresh.parts = Split(path);
        fresh.depth = fresh.parts.empty() ? 0 : fresh.parts.size() - 1;
        it = s.places.emplace(path, std::move(fresh)).first;
    }
    Places& p = it->second;
    if (p.parts.empty()) return false;
    for (size_t i = 0; i < p.found.size() || NextPlace(p, s.roots); ++i) {
        const Place& place = p.found[i];
        if (place.archive) {
            if (!out) return true;
            if (ReadFromArchive(*place.archive, place.name, *place.entry, *out)) {
                if (out->size() > limit) out->resize(limit);
                return true;
            }
        } else if (IsFile(place.name) && (!out || ReadLoose(place.name, *out, limit))) {
            return true;
        }
    }
    if (const std::string& why = MissingTree(p, s.roots); !why.empty()) ReportOnce(why);
    return false;
}

// Walks down one part at a time, preferring the exact name and otherwise taking the first that
// matches without case. The choice at each level is final: if both "Data" and "data" exist, asking
// for "data/x" looks only in "data". Returns an empty text when a part is missing or is "..".
std::string Resolve(const std::string& root, const std::string& relPath) {
    std::string cur = root;
    for (const std::string& part : Split(relPath)) {
        if (part == "..") return {};
        std::string exact = cur + "/" + part;
        const auto& names = Listing(cur);
        if (std::binary_search(names.begin(), names.end(), part)) {
            cur = exact;
            continue;
        }
        auto it =
            std::find_if(names.begin(), names.end(), [&](const std::string& n) { return SameIgnoringCase(n, part); });
        if (it == names.end()) return {};
        cur += "/" + *it;
    }
    return cur;
}
}  // namespace

std::string ResolveCaseInsensitive(const std::string& root, const std::string& relPath) {
    // Found once per listing of the folders: the same files are asked for again and again.
    auto& resolved = state().resolved;
    // The NUL keeps root and path apart: root "a" with "bc" and root "ab" with "c" would otherwise
    // share a key.
    std::string key = root;
    key += '\0';
    key += relPath;
    if (auto it = resolved.find(key); it != resolved.end()) return it->second;
    std::string found = Resolve(root, relPath);
    // Misses are stored as well, so a file created later stays unseen until ClearCache or another
    // change of generation.
    resolved.emplace(std::move(key), found);
    return found;
}

bool Read(const std::string& path, std::string& out) { return Lookup(path, &out); }

bool ReadHead(const std::string& path, size_t maxBytes, std::string& out) { return Lookup(path, &out, maxBytes); }

bool Exists(const std::string& path) { return Lookup(path, nullptr); }

bool ReadLines(const std::string& path, size_t maxLineBytes, std::vector<std::string>& lines) {
    std::string bytes;
    if (!Read(path, bytes)) return false;
    SplitLines(bytes, maxLineBytes, lines);
    return true;
}

// Appends to lines without clearing it. A newline at the very end adds no empty line: "a\n" gives
// one line, "a\n\n" gives "a" and an empty one.
void SplitLines(const std::string& bytes, size_t maxLineBytes, std::vector<std::string>& lines) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        size_t end = nl == std::string::npos ? bytes.size() : nl;
        std::string line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The limit counts CP932 bytes, before conversion. With a limit of 4, a one-byte character
        // followed by two two-byte ones (5 bytes) is cut at 3, giving pieces of 3 and 2 bytes.
        while (line.size() > maxLineBytes) {
            size_t cut = cp932::CharBoundary(line, maxLineBytes);
            // A two-byte character does not fit a limit of 1, so the boundary is 0. Cutting
            // through the character still shortens the line, and the loop moves on.
            if (cut == 0) cut = maxLineBytes;
            lines.push_back(cp932::ToUtf8(line.substr(0, cut)));
            line.erase(0, cut);
        }
        lines.push_back(cp932::ToUtf8(line));
        pos = end + 1;
    }
}

// Replaces the whole list, defaults included. Other threads take it up at their own next call of
// state(), so no thread touches another's caches.
void SetRoots(const std::vector<std::string>& roots) {
    Config& c = config();
    std::lock_guard<std::mutex> guard(c.mutex);
    c.roots = roots;
    ++c.generation;
}

std::vector<std::string> Roots() { return state().roots; }

void SetArchiveKey(const std::string& key) {
    Config& c = config();
    std::lock_guard<std::mutex> guard(c.mutex);
    c.key = key;
    ++c.generation;
}

std::string ArchiveKey() { return state().key; }

void ClearCache() {
    Config& c = config();
    {
        std::lock_guard<std::mutex> guard(c.mutex);
        ++c.generation;
    }
    state();  // this thread's caches go now, the others' at their next read
}

namespace {
struct Reports {
    std::mutex mutex;
    std::set<std::string> said;
};
Reports& reports() {
    static Reports r;
    return r;
}
}  // namespace

// With a key given, lines of different wording count as the same report and only the first is
// printed. The lock is held while printing, so reports from several threads come out one after
// another.
void ReportOnce(const std::string& line, const std::string& key) {
    Reports& r = reports();
    std::lock_guard<std::mutex> guard(r.mutex);
    if (!r.said.insert(key.empty() ? line : key).second) return;
    // One line whatever a damaged file put in it.
    std::fprintf(stderr, "hiryo: %s\n", Printable(line).c_str());
}

// ClearCache does not do this: an archive found damaged again after it stays silent until the
// reports are forgotten.
void ForgetReports() {
    Reports& r = reports();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.said.clear();
}

// Returns what is wrong with the claimed sizes, worded to follow the entry's name in a report, or
// an empty text when they are possible.
std::string ImplausibleEntry(uint64_t size, uint64_t compSize, bool stored, uint64_t archiveBytes) {
    constexpr uint64_t kDeflateRatio = 1032;
    auto n = [](uint64_t v) { return std::to_string(v); };
    // Comes first because it also bounds compSize for the multiplication below by the real size of
    // the archive.
    if (compSize > archiveBytes)
        return "claims " + n(compSize) + " compressed bytes in an archive of " + n(archiveBytes);
    // Only a larger size is refused: a stored entry may take up more bytes than it yields, as
    // encryption puts a header before the data.
    if (stored && size > compSize) return "claims " + n(size) + " bytes but stores " + n(compSize);
    // Deflate cannot expand data beyond about 1032 to 1. For 10 compressed bytes the limit is 11 *
    // 1032 = 11352 bytes; the added 1 leaves room for very small entries.
    if (!stored && size > (compSize + 1) * kDeflateRatio)
        return "claims " + n(size) + " bytes from " + n(compSize) + " compressed";
    return {};
}

}  // namespace datafiles
