/*
 * Fonts are sizes kept in the kit by handle; drawing only records the text, and measuring needs
 * nothing but the size.
 */
#include "platform/NullFonts.h"

#include "platform/NullKit.h"

int NullFonts::Create(int size, int) {
    int handle = k.nextHandle++;
    k.fonts[handle] = size;
    return handle;
}

void NullFonts::Delete(int handle) { k.fonts.erase(handle); }

void NullFonts::Draw(int font, int x, int y, const std::string& text, KitColor color) {
    if (!k.recordDraws || !k.drawing) return;
    k.texts.push_back({font, x, y, text, color});
}

int NullFonts::Width(int font, const std::string& text) {
    // Half the size per ASCII character, the whole size per other character.
    auto it = k.fonts.find(font);
    // An unknown handle measures as size 14.
    int size = it == k.fonts.end() ? 14 : it->second;
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence's length, so a character counts once: at size 20, an
        // ASCII letter and a two-byte one make 10 + 20 = 30.
        size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        width += c < 0x80 ? size / 2 : size;
        i += len;
    }
    return width;
}
