// The run records of finished climbs: a ranking of at most 30, each record
// 3120 bytes on disk as save/ranking<i>.dat with its screenshot in
// save/ranking<i>.png.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct RunRecord {
    static constexpr size_t kBytes = 3120;
    static constexpr int kMagicSlots = 10;
    static constexpr size_t kReservedAt = 0, kResultAt = 8, kCommentAt = 264, kFloorAt = 520, kDateAt = 524,
                            kMagicAt = 548, kMaxHpAt = 3108, kTimeAt = 3112, kTimeFlagAt = 3116, kTextField = 256;

    std::array<uint8_t, kBytes> bytes{};
    std::string screenshotPng;  // the screenshot's PNG bytes; empty when none

    // Texts are UTF-8 here and CP932 in the record.
    std::string Result() const;
    void SetResult(const std::string& text);
    std::string Comment() const;
    void SetComment(const std::string& text);  // at most 40 bytes are kept
    std::string Magic(int slot) const;
    void SetMagic(int slot, const std::string& shortName);
    int32_t Int(size_t offset) const;
    void SetInt(size_t offset, int32_t value);
    bool TimeFlag() const { return bytes[kTimeFlagAt] == 1; }
    void SetTimeFlag(bool on) { bytes[kTimeFlagAt] = on ? 1 : 0; }
};

std::vector<RunRecord>& Ranking();

// Puts a record into the ranking, highest floor first and the newest first
// among equal floors. Only a record that reaches at least the floor of one
// of the first 29 gets in; the list may then hold 31 until the next load.
// Returns whether it was inserted.
bool InsertRecord(const RunRecord& record);

// Reads ranking0..29; missing, short or damaged files are skipped. When one
// of them exists but cannot be read, no ranking file is written in this run.
void LoadRanking();
// Writes records 0..29 (and their screenshots), each file only when its
// content changed; deletes the screenshot of a record without one and the
// files of every position past the list. All or nothing: when a file cannot
// be written, every ranking file stays as it was and false is returned.
bool SaveRanking();
