/*
 * Passes a back-buffer rectangle through the subclass's Screenshot and writes the returned PNG
 * bytes to disk.
 */
#include "platform/Screen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool Screen::SaveScreenshot(int x1, int y1, int x2, int y2, const std::string& path) {
    std::string png;
    if (!Screenshot(x1, y1, x2, y2, png)) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Buffered bytes may go out only at the close.
    if (f) ok &= std::fclose(f) == 0;
    if (!ok) std::fprintf(stderr, "hiryo: cannot save the screenshot %s: %s\n", path.c_str(), std::strerror(errno));
    return ok;
}
