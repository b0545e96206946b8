// Reading the game's data tree: paths like "data/image/Logo.png" resolve
// case-insensitively, from the keyed archive of the nearest packed ancestor
// folder ("data.dat" for "data/") before loose files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datafiles {

// Reads a whole file; false when it exists nowhere or cannot be read (a
// damaged archive entry counts as missing and is reported on stderr once).
bool Read(const std::string& path, std::string& out);
bool Exists(const std::string& path);
// The first maxBytes bytes of a data file (fewer when it is shorter); an
// archived file is still read whole, so that its checksum is checked.
bool ReadHead(const std::string& path, size_t maxBytes, std::string& out);

// Reads a CP932 text file as UTF-8 lines (CR/LF stripped); each line holds
// at most maxLineBytes bytes of the file, longer lines continue as new ones.
bool ReadLines(const std::string& path, size_t maxLineBytes, std::vector<std::string>& lines);
// The same split of bytes already read: lines of at most maxLineBytes CP932
// bytes (cut on character boundaries), without their line ends, as UTF-8.
void SplitLines(const std::string& bytes, size_t maxLineBytes, std::vector<std::string>& lines);

// Folders searched for the data tree, in order. By default: the folder of
// the executable, ../share/hiryo beside it (an installed game), then the
// source tree the program was built from.
void SetRoots(const std::vector<std::string>& roots);
std::vector<std::string> Roots();
std::vector<std::string> DefaultRoots();

// The archive key (a build setting); tests may replace it.
void SetArchiveKey(const std::string& key);
std::string ArchiveKey();

// Resolves relPath under root ignoring case; empty when absent.
std::string ResolveCaseInsensitive(const std::string& root, const std::string& relPath);

// Forgets cached folder listings and open archives (in every thread).
void ClearCache();

// Writes "hiryo: <line>" to stderr the first time it (or its key, when
// given) is seen: a damaged file is reported once however often it is read.
// Control bytes of the line are written as '?'. Safe from any thread.
void ReportOnce(const std::string& line, const std::string& key = "");
// Forgets what ReportOnce has said: a harness that runs many independent
// inputs in one process starts each from a clean slate (and the set of said
// lines cannot grow without end).
void ForgetReports();

// Why an archive entry's claimed sizes cannot be true of an archive of
// archiveBytes bytes ("" when they can): the compressed size must fit in the
// archive, a stored entry is no larger than its stored bytes, and deflate
// expands at most 1032 times.
std::string ImplausibleEntry(uint64_t size, uint64_t compSize, bool stored, uint64_t archiveBytes);

}  // namespace datafiles
