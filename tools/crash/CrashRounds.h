// The save writer's rounds: what each save file holds after round r, shared
// by the writer (tools/crash/SaveWriter.cpp) and the kill test, which tells
// a whole version of a file from a torn one with them.
//
// The writer prints "round R" on its standard output before it starts round
// R's write (with the digest of the bytes it is about to write when the test
// cannot work them out itself), so once it is killed the last line says
// which two versions a file may hold: round R - 1's or round R's.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/Bytes.h"
#include "persistence/Gallery.h"
#include "persistence/Ranking.h"
#include "persistence/Save.h"
#include "persistence/TokenStore.h"

namespace crashrounds {

enum class Target { kSystem, kBegin, kGallery, kToken, kRanking, kSuspend, kIdle };

struct TargetName {
    Target target;
    const char* name;
};

// kIdle writes nothing: it starts like the game and waits to be killed.
inline constexpr TargetName kTargets[] = {
    {Target::kSystem, "system"}, {Target::kBegin, "begin"},     {Target::kGallery, "gallery"},
    {Target::kToken, "token"},   {Target::kRanking, "ranking"}, {Target::kSuspend, "suspend"},
    {Target::kIdle, "idle"},
};

inline const char* Name(Target t) {
    for (const auto& n : kTargets)
        if (n.target == t) return n.name;
    return "?";
}

// Every record of the ranking rounds stands on this floor: each new one goes
// first and pushes the others one place down.
constexpr int kRankingFloor = 50;
// The suspended player's hit points tell the round: 1 + r % kHpSpan of kMaxHp.
constexpr int kMaxHp = 100;
constexpr int kHpSpan = 97;

inline int SuspendHp(long r) { return 1 + static_cast<int>(r % kHpSpan); }

// FNV-1a: the same in the writer and in the test.
inline uint64_t Digest(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

inline void ApplySettings(CSave& s, long r) {
    s.SetDefaultSettings();
    s.SetSetting(kMusicVolume, static_cast<int32_t>(r % 361));
    s.SetSetting(kSoundVolume, static_cast<int32_t>(r / 361 % 361));
    s.SetSetting(kFpsDisplay, static_cast<int32_t>(r & 1));
    s.SetSetting(kTimerDisplay, static_cast<int32_t>(r >> 1 & 1));
    s.SetSetting(kMagicEffects, static_cast<int32_t>(r >> 2 & 1));
}

inline std::string SettingsBytes(long r) {
    CSave s;
    ApplySettings(s, r);
    return std::string(reinterpret_cast<const char*>(s.settings.data()), s.settings.size());
}

// Beginner tower i is cleared when bit i of r is set.
inline void ApplyBeginFlags(CSave& s, long r) {
    for (size_t i = 0; i < CSave::kBeginnerTowers; ++i) s.beginnerFlags[i] = static_cast<int32_t>(r >> i & 1);
}

inline std::string BeginBytes(long r) {
    std::string data(CSave::kBeginnerTowers * 4, '\0');
    for (size_t i = 0; i < CSave::kBeginnerTowers; ++i)
        bytes::PutI32(reinterpret_cast<uint8_t*>(data.data() + 4 * i), static_cast<int32_t>(r >> i & 1));
    return data;
}

inline void ApplyGallery(CGallery& g, long r) {
    g.record.fill(0);
    g.Set(CGallery::kRuns, static_cast<int32_t>(r));
    g.Set(CGallery::kEnemies, static_cast<int32_t>(r * 7));
    g.Set(CGallery::kSpells, static_cast<int32_t>(r * 3));
    g.Set(CGallery::kHighestFloor, static_cast<int32_t>(r % 100 + 1));
    for (int i = 0; i < CGallery::kMaterials; ++i)
        if (r >> i & 1) g.record[CGallery::kFlagsAt + static_cast<size_t>(i)] = 1;
}

inline std::string GalleryBytes(long r) {
    CGallery g;
    ApplyGallery(g, r);
    return std::string(reinterpret_cast<const char*>(g.record.data()), g.record.size());
}

inline std::string AccessToken(long r) { return "token-" + std::to_string(r); }
inline std::string AccessTokenSecret(long r) {
    return "secret-" + std::to_string(r * 7919) + std::string(r % 200, 's');
}

inline std::string TokenBytes(long r) {
    std::string data(CTokenStore::kFileBytes, '\0');
    auto* p = reinterpret_cast<uint8_t*>(data.data());
    bytes::PutText(p, CTokenStore::kField, AccessToken(r));
    bytes::PutText(p + CTokenStore::kField, CTokenStore::kField, AccessTokenSecret(r));
    return data;
}

// A screenshot header of the 960 x 540 screen, then bytes of the round: a
// few kilobytes, like a small compressed screenshot.
inline std::string Screenshot(long r) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x03\xc0\0\0\x02\x1c", 24);
    std::string tag = "round " + std::to_string(r) + ";";
    while (png.size() < 2048 + static_cast<size_t>(r % 4096)) png += tag;
    return png;
}

// The record registered in round r, as the registration fills it.
inline RunRecord Record(long r) {
    RunRecord rec;
    rec.SetInt(RunRecord::kFloorAt, kRankingFloor);
    rec.SetInt(RunRecord::kMaxHpAt, 100 + static_cast<int32_t>(r % 900));
    rec.SetInt(RunRecord::kTimeAt, static_cast<int32_t>(r));
    rec.SetTimeFlag(r % 2 == 0);
    const int32_t date[6] = {2026,
                             1 + static_cast<int32_t>(r % 12),
                             1 + static_cast<int32_t>(r % 28),
                             static_cast<int32_t>(r % 24),
                             static_cast<int32_t>(r % 60),
                             static_cast<int32_t>(r / 60 % 60)};
    for (size_t i = 0; i < 6; ++i) rec.SetInt(RunRecord::kDateAt + 4 * i, date[i]);
    rec.SetResult("ゲームオーバー");
    rec.SetComment("第" + std::to_string(r) + "回");
    rec.SetMagic(0, "ファイア");
    rec.SetMagic(1, "ヒール");
    rec.screenshotPng = Screenshot(r);
    return rec;
}

// The round a loaded record was registered in.
inline long RoundOf(const RunRecord& rec) { return rec.Int(RunRecord::kTimeAt); }

}  // namespace crashrounds
