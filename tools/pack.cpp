// hiryo_pack SRC_FOLDER OUT.dat [FILE...]: packs a folder into a keyed
// archive (zip, AES-256) that the game reads in place of the folder; each
// FILE goes in at the top under its own name, in place of the folder's file
// of that name (the typeface, which comes from a package). The key is the
// build's archive key.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DataFiles.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hiryo_pack SRC_FOLDER OUT.dat [FILE...]\n");
        return 2;
    }
    fs::path src = argv[1];
    std::string out = argv[2];
    std::string tmp = out + ".tmp";
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "hiryo_pack: cannot list %s: %s\n", src.c_str(), ec.message().c_str());
        return 1;
    }
    if (files.empty()) {
        std::fprintf(stderr, "hiryo_pack: no files to pack in %s\n", src.c_str());
        return 1;
    }
    // Entry names and where their bytes come from.
    std::vector<std::pair<std::string, fs::path>> entries;
    for (const fs::path& p : files) entries.emplace_back(fs::relative(p, src).generic_string(), p);
    for (int i = 3; i < argc; ++i) {
        fs::path extra = argv[i];
        if (!fs::is_regular_file(extra, ec)) {
            std::fprintf(stderr, "hiryo_pack: cannot add %s: not a regular file\n", extra.c_str());
            return 1;
        }
        std::string name = extra.filename().string();
        std::erase_if(entries, [&](const auto& e) { return e.first == name; });
        entries.emplace_back(name, extra);
    }
    std::sort(entries.begin(), entries.end());
    fs::remove(tmp, ec);
    int err = 0;
    zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_EXCL, &err);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::fprintf(stderr, "hiryo_pack: cannot create %s: %s\n", tmp.c_str(), zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return 1;
    }
    for (const auto& [name, p] : entries) {
        zip_source_t* s = zip_source_file(z, p.string().c_str(), 0, -1);
        zip_int64_t idx = s ? zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            std::fprintf(stderr, "hiryo_pack: cannot add %s: %s\n", p.string().c_str(), zip_strerror(z));
            if (s) zip_source_free(s);
            zip_discard(z);
            return 1;
        }
        // Only texts are worth deflating; everything else is read at start-up,
        // where inflating would cost more than it saves.
        std::string ext = p.extension().string();
        bool text = ext == ".txt" || ext == ".csv" || ext == ".TXT" || ext == ".CSV";
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), text ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        // The typeface is a public package file read whole at start-up: left
        // unencrypted, it costs no decryption before the first frame.
        bool typeface = ext == ".ttf" || ext == ".TTF";
        if (!typeface)
            zip_file_set_encryption(z, static_cast<zip_uint64_t>(idx), ZIP_EM_AES_256, datafiles::ArchiveKey().c_str());
    }
    if (zip_close(z) != 0) {
        std::fprintf(stderr, "hiryo_pack: cannot write %s: %s\n", tmp.c_str(), zip_strerror(z));
        zip_discard(z);
        fs::remove(tmp, ec);
        return 1;
    }
    fs::rename(tmp, out, ec);
    if (ec) {
        std::fprintf(stderr, "hiryo_pack: cannot rename %s to %s: %s\n", tmp.c_str(), out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    return 0;
}
