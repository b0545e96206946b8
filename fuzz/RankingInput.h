// The Ranking targets' input: a count byte, then per file a position byte
// (0..31; 30 and 31 lie past the list) and two 24-bit lengths, the
// record's and the screenshot's (0: no file, else the length + 1), then the
// files' bytes in that order, cut at the input's end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "persistence/Ranking.h"
#include "platform/SaveFiles.h"

namespace rankinginput {

constexpr int kPositions = 32;

inline std::string Name(int i, const char* ext) { return "save/ranking" + std::to_string(i) + ext; }

// Every ranking file of the fuzzing folder dropped (and written again, as
// far as the save files know), then the input's written.
inline void PutFiles(const uint8_t* data, size_t size) {
    fuzzing::DropFilesStartingWith("save", "ranking");
    for (int i = 0; i < kPositions; ++i) {
        savefiles::AllowWrite(Name(i, ".dat"));
        savefiles::AllowWrite(Name(i, ".png"));
    }
    size_t at = 0;
    auto take = [&](size_t n) {
        size_t got = std::min(n, size - at);
        at += got;
        return got;
    };
    auto u24 = [&] {
        uint32_t v = 0;
        for (int b = 0; b < 3 && at < size; ++b) v |= static_cast<uint32_t>(data[at++]) << (8 * b);
        return v;
    };
    int files = at < size ? data[at++] : 0;
    struct Entry {
        int pos;
        uint32_t datLen, pngLen;
    };
    std::vector<Entry> entries;
    for (int f = 0; f < files && at < size; ++f) {
        int pos = data[at++] % kPositions;
        uint32_t datLen = u24();
        entries.push_back({pos, datLen, u24()});
    }
    for (const Entry& e : entries) {
        if (e.datLen > 0) {
            size_t from = at;
            fuzzing::PutFile(Name(e.pos, ".dat"), data + from, take(e.datLen - 1));
        }
        if (e.pngLen > 0) {
            size_t from = at;
            fuzzing::PutFile(Name(e.pos, ".png"), data + from, take(e.pngLen - 1));
        }
    }
}

// The numbers and texts of the record a finished climb registers, dated.
inline void FillFinished(RunRecord& r, const int (&date)[6]) {
    r.SetInt(RunRecord::kFloorAt, 12);
    r.SetInt(RunRecord::kMaxHpAt, 40);
    for (size_t i = 0; i < 6; ++i) r.SetInt(RunRecord::kDateAt + 4 * i, date[i]);
    r.SetResult("ザコによる攻撃で力尽きる。");
    r.SetComment("もう少しだった");
    r.SetMagic(0, "火拳");
}

}  // namespace rankinginput
