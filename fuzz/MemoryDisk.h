// The fast fuzz targets' disk (fuzz/MemoryDisk.cpp, linked in place of
// platform/DiskPosix.cpp): the files under one mounted folder live in
// memory, every other path is the real disk. The game's save and data
// files take hundreds of calls per input, which cost a fuzzer as much as
// the rest of its work.
#pragma once

#include <string>

namespace memorydisk {

// From now on the folder (made, with its parents) and everything under it
// live in memory.
void Mount(const std::string& folder);
// Writes bytes as the file at path, its folders made, replacing a file there.
void Put(const std::string& path, const std::string& bytes);
// Deletes the file, or the empty folder, at path.
void Drop(const std::string& path);

}  // namespace memorydisk
