// Texts of the data tree: CP932 files read as UTF-8 lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Reads a CP932 text file of the data tree as UTF-8 lines of at most
// maxLineBytes file bytes (longer lines continue as new ones). A file that is
// not text (NUL bytes) or larger than 1 MiB counts as missing: false, with a
// line on stderr.
bool ReadDataText(const std::string& path, size_t maxLineBytes, std::vector<std::string>& lines);
