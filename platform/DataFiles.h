// Reading the game's data tree: paths like "data/image/Logo.png" resolve
// case-insensitively, from the keyed archive of the nearest packed ancestor
// folder ("data.dat" for "data/") before loose files.
#pragma once

#include <string>
#include <vector>

namespace datafiles {

// Reads a whole file; false when it exists nowhere.
bool Read(const std::string& path, std::string& out);
bool Exists(const std::string& path);

// Reads a CP932 text file as UTF-8 lines (CR/LF stripped); each line holds
// at most maxLineBytes bytes of the file, longer lines continue as new ones.
bool ReadLines(const std::string& path, size_t maxLineBytes, std::vector<std::string>& lines);

// Folders searched for the data tree, in order. By default: the folder of
// the executable, then the source tree the program was built from.
void SetRoots(const std::vector<std::string>& roots);
std::vector<std::string> Roots();

// The archive key (a build setting); tests may replace it.
void SetArchiveKey(const std::string& key);
std::string ArchiveKey();

// Resolves relPath under root ignoring case; empty when absent.
std::string ResolveCaseInsensitive(const std::string& root, const std::string& relPath);

// Forgets cached folder listings and open archives (in every thread).
void ClearCache();

}  // namespace datafiles
