// The CP932 (Shift-JIS) codec at the file boundary: texts are UTF-8 in
// memory and CP932 on disk.
#pragma once

#include <string>

namespace cp932 {

// Unconvertible characters are dropped.
std::string FromUtf8(const std::string& utf8);
std::string ToUtf8(const std::string& sjis);

// Whether byte b starts a two-byte CP932 character.
bool IsLeadByte(unsigned char b);

// The largest cut position <= maxBytes that does not split a character.
size_t CharBoundary(const std::string& sjis, size_t maxBytes);

// UTF-8 text cut to at most maxBytes CP932 bytes, on a character boundary.
std::string CutUtf8(const std::string& utf8, size_t maxBytes);

// Length in CP932 bytes of a UTF-8 text.
size_t ByteLength(const std::string& utf8);

}  // namespace cp932
