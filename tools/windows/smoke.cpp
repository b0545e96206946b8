// Checks that the cross-built Windows libraries load and work: SDL2 with the
// dummy video driver, a PNG with a half-transparent pixel (straight alpha),
// an Ogg Vorbis file through SDL2_mixer, a glyph through SDL2_ttf, an
// AES-256 entry written and read back through libzip, and a std::thread.
//
//   smoke.exe <some.ogg> <some.ttf>
//
// Prints one line per check; exits 1 on the first failure.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <zip.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Counted up by Check and read once at the end of main, where any count above zero becomes exit
// status 1.
int failures = 0;

// Records a result without ending the program, so the checks after a failed one still run. The
// flush gets each line out before the next library is called; if that call crashes, the last line
// printed shows how far the run came.
void Check(bool ok, const char* what, const std::string& detail = "") {
    std::printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", what, detail.empty() ? "" : ": ", detail.c_str());
    std::fflush(stdout);
    if (!ok) ++failures;
}

// 2x1 RGBA: (255,0,0,128) then (0,255,0,255).
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                              0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                              0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8,
                              0xcf, 0xc0, 0xd0, 0xc0, 0xf0, 0x9f, 0xe1, 0x3f, 0x00, 0x0e, 0x7d, 0x03, 0x7e, 0x97, 0x19,
                              0x0c, 0xde, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

void CheckImage() {
    IMG_Init(IMG_INIT_PNG);
    // The 1 hands the stream to the loader, which closes it whether or not the load succeeds.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(kPng, sizeof kPng), 1);
    if (!s) return Check(false, "SDL2_image PNG", IMG_GetError());
    // RGBA32 means the bytes lie in the order R, G, B, A on any processor, so the pixels can be
    // compared byte by byte. The image has a single row, so the pitch does not matter.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return Check(false, "SDL2_image PNG", SDL_GetError());
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels);
    char got[64];
    std::snprintf(got, sizeof got, "%d,%d,%d,%d %d,%d,%d,%d", p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    // This is what tells straight alpha from premultiplied: with the colour multiplied by its
    // alpha, the first pixel would read 128,0,0,128.
    Check(std::strcmp(got, "255,0,0,128 0,255,0,255") == 0, "SDL2_image PNG", got);

    // Saving goes through miniz; load the result again.
    std::string png(4096, '\0');
    // A fixed buffer that cannot grow: a PNG of more than 4096 bytes would fail to save. Two
    // pixels need far less.
    SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The 0 keeps the stream open after saving, because its position, read next, is the length of
    // the PNG. Only that many bytes are loaded again, not the whole buffer.
    bool saved = IMG_SavePNG_RW(rgba, out, 0) == 0;
    Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(rgba);
    SDL_Surface* again = saved ? IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(size)), 1) : nullptr;
    Check(again && again->w == 2 && again->h == 1, "SDL2_image PNG save", saved ? "" : IMG_GetError());
    if (again) SDL_FreeSurface(again);
    IMG_Quit();
}

void CheckMixer(const char* ogg) {
    int flags = Mix_Init(MIX_INIT_OGG);
    Check((flags & MIX_INIT_OGG) != 0, "SDL2_mixer Ogg Vorbis", Mix_GetError());
    // Needs the audio subsystem that main starts. The device must be open before the loads below,
    // since Mix_LoadWAV converts the samples to the device's format.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return Check(false, "SDL2_mixer open", Mix_GetError());
    Mix_Music* music = Mix_LoadMUS(ogg);
    Check(music && Mix_GetMusicType(music) == MUS_OGG, "SDL2_mixer load Ogg", music ? "" : Mix_GetError());
    if (music) Mix_FreeMusic(music);
    // The same file by the other route: Mix_LoadMUS prepares it for streaming, while this decodes
    // all of it into memory, so a length above zero shows that the decoder produced samples.
    Mix_Chunk* chunk = Mix_LoadWAV(ogg);
    Check(chunk && chunk->alen > 0, "SDL2_mixer decode Ogg",
          chunk ? std::to_string(chunk->alen) + " bytes" : Mix_GetError());
    if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
}

void CheckFont(const char* ttf) {
    if (TTF_Init() != 0) return Check(false, "SDL2_ttf init", TTF_GetError());
    TTF_Font* font = TTF_OpenFont(ttf, 24);
    if (!font) return Check(false, "SDL2_ttf open", TTF_GetError());
    SDL_Color white{255, 255, 255, 255};
    // The space after the last escape matters: A is a hex digit and would otherwise be read as
    // part of it.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "\xe7\xb7\x8b\xe9\x99\xb5 Ag", white);  // two kanji and Latin
    Check(s && s->w > 0 && s->h > 0, "SDL2_ttf render",
          s ? std::to_string(s->w) + "x" + std::to_string(s->h) : TTF_GetError());
    if (s) SDL_FreeSurface(s);
    TTF_CloseFont(font);
    TTF_Quit();
}

void CheckZip() {
    const char* path = "smoke-test.zip";
    const char* password = "correct horse battery staple";
    const char text[] = "deflated and encrypted, deflated and encrypted, deflated and encrypted";
    std::remove(path);
    int err = 0;
    zip_t* z = zip_open(path, ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return Check(false, "libzip create", std::to_string(err));
    // The 0 leaves the buffer in our hands. libzip reads it only in zip_close, so text has to live
    // until then. Its size includes the closing zero byte, which the comparison after reading
    // covers too.
    zip_source_t* src = zip_source_buffer(z, text, sizeof text, 0);
    zip_int64_t idx = zip_file_add(z, "a.txt", src, ZIP_FL_OVERWRITE);
    bool ok = idx >= 0 && zip_file_set_encryption(z, static_cast<zip_uint64_t>(idx), ZIP_EM_AES_256, password) == 0;
    // Fetched before zip_close, which frees the archive when it succeeds.
    std::string why = ok ? "" : zip_strerror(z);
    // The compressing, encrypting and writing happen here, so the calls above can all succeed and
    // the write still fail.
    if (zip_close(z) != 0) ok = false, why = zip_strerror(z);
    Check(ok, "libzip AES-256 write", why);
    if (!ok) return;

    z = zip_open(path, ZIP_RDONLY, &err);
    if (!z) return Check(false, "libzip open", std::to_string(err));
    // Applies to entries opened after this call, which is why the second attempt below only has to
    // change it and open the entry again.
    zip_set_default_password(z, password);
    char back[sizeof text] = {};
    zip_file_t* f = zip_fopen(z, "a.txt", 0);
    zip_int64_t n = f ? zip_fread(f, back, sizeof back) : -1;
    Check(n == static_cast<zip_int64_t>(sizeof text) && std::memcmp(back, text, sizeof text) == 0,
          "libzip AES-256 read", f ? "" : zip_strerror(z));
    if (f) zip_fclose(f);
    zip_set_default_password(z, "wrong");
    f = zip_fopen(z, "a.txt", 0);
    // Here a failed open is the pass: it shows the password is really checked and the entry was
    // not stored in the clear.
    Check(!f, "libzip wrong password refused");
    if (f) zip_fclose(f);
    zip_discard(z);
    std::remove(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: smoke <some.ogg> <some.ttf>\n");
        return 2;
    }
    // With SDL_MAIN_HANDLED this program keeps its own main, so SDL has to be told that start-up
    // is done before SDL_Init.
    SDL_SetMainReady();
    SDL_version v;
    // Asks the library loaded at run time, not the headers, so the line shows which DLLs were
    // really picked up.
    SDL_GetVersion(&v);
    std::printf("SDL %d.%d.%d, SDL2_image %d.%d.%d, SDL2_mixer %d.%d.%d, SDL2_ttf %d.%d.%d, libzip %s\n", v.major,
                v.minor, v.patch, IMG_Linked_Version()->major, IMG_Linked_Version()->minor, IMG_Linked_Version()->patch,
                Mix_Linked_Version()->major, Mix_Linked_Version()->minor, Mix_Linked_Version()->patch,
                TTF_Linked_Version()->major, TTF_Linked_Version()->minor, TTF_Linked_Version()->patch,
                zip_libzip_version());

    std::atomic<int> ran{0};
    std::thread t([&] { ran = 1; });
    // Once join returns the thread has finished, so ran is 1 without any waiting loop.
    t.join();
    Check(ran == 1, "std::thread");

    bool video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0;
    Check(video, "SDL_Init", video ? SDL_GetCurrentVideoDriver() : SDL_GetError());
    CheckImage();
    CheckMixer(argv[1]);
    CheckFont(argv[2]);
    CheckZip();
    SDL_Quit();
    std::printf("%s\n", failures ? "smoke: FAILED" : "smoke: all ok");
    return failures ? 1 : 0;
}
