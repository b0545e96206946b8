/*
 * Reads a data file whole and hands it on for splitting only after the size and NUL checks, so a
 * refused file leaves lines untouched.
 */
#include "platform/DataText.h"

#include "platform/DataFiles.h"

namespace {
constexpr size_t kMaxTextFile = 1 << 20;
}

bool ReadDataText(const std::string& path, size_t maxLineBytes, std::vector<std::string>& lines) {
    std::string bytes;
    if (!datafiles::Read(path, bytes)) return false;
    // A file of exactly 1048576 bytes still passes; one byte more is refused.
    if (bytes.size() > kMaxTextFile) {
        datafiles::ReportOnce("ignoring " + path + ": " + std::to_string(bytes.size()) +
                              " bytes is too large for a text of the game");
        return false;
    }
    if (bytes.find('\0') != std::string::npos) {
        datafiles::ReportOnce("ignoring " + path + ": not a text file (it holds NUL bytes)");
        return false;
    }
    datafiles::SplitLines(bytes, maxLineBytes, lines);
    return true;
}
