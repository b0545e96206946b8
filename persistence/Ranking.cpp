#include "persistence/Ranking.h"

#include <algorithm>
#include <cstdio>

#include "persistence/Bytes.h"
#include "platform/Cp932.h"
#include "platform/PngFile.h"
#include "platform/SaveFiles.h"

namespace {
constexpr int kMaxRecords = 30;
constexpr size_t kCommentBytes = 40;

std::string FileName(int i, const char* ext) { return "save/ranking" + std::to_string(i) + ext; }

// Why these bytes cannot be a screenshot of the 960 x 540 screen ("" when
// they can): the image is decoded whole, so its header is trusted no further.
std::string NotAScreenshot(const std::string& png) {
    int w = 0, h = 0;
    if (!PngHeaderSize(png, w, h)) return "not a PNG image";
    if (w > 960 || h > 540)
        return "an image of " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels, not a screenshot of 960 x 540";
    return {};
}
}  // namespace

std::string RunRecord::Result() const { return cp932::ToUtf8(bytes::GetText(bytes.data() + kResultAt, kTextField)); }

void RunRecord::SetResult(const std::string& text) {
    std::string sjis = cp932::FromUtf8(text);
    bytes::PutText(bytes.data() + kResultAt, kTextField, sjis.substr(0, cp932::CharBoundary(sjis, kTextField - 1)));
}

std::string RunRecord::Comment() const { return cp932::ToUtf8(bytes::GetText(bytes.data() + kCommentAt, kTextField)); }

void RunRecord::SetComment(const std::string& text) {
    std::string sjis = cp932::FromUtf8(text);
    bytes::PutText(bytes.data() + kCommentAt, kTextField, sjis.substr(0, cp932::CharBoundary(sjis, kCommentBytes)));
}

std::string RunRecord::Magic(int slot) const {
    if (slot < 0 || slot >= kMagicSlots) return {};
    return cp932::ToUtf8(bytes::GetText(bytes.data() + kMagicAt + kTextField * static_cast<size_t>(slot), kTextField));
}

void RunRecord::SetMagic(int slot, const std::string& shortName) {
    if (slot < 0 || slot >= kMagicSlots) return;
    std::string sjis = cp932::FromUtf8(shortName);
    bytes::PutText(bytes.data() + kMagicAt + kTextField * static_cast<size_t>(slot), kTextField,
                   sjis.substr(0, cp932::CharBoundary(sjis, kTextField - 1)));
}

int32_t RunRecord::Int(size_t offset) const { return bytes::GetI32(bytes.data() + offset); }

void RunRecord::SetInt(size_t offset, int32_t value) { bytes::PutI32(bytes.data() + offset, value); }

std::vector<RunRecord>& Ranking() {
    static auto* ranking = new std::vector<RunRecord>();
    return *ranking;
}

bool InsertRecord(const RunRecord& record) {
    auto& list = Ranking();
    int32_t floor = record.Int(RunRecord::kFloorAt);
    int c = 0;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (c == kMaxRecords - 1) return false;
        ++c;
        if (it->Int(RunRecord::kFloorAt) <= floor) {
            RunRecord placed = record;
            placed.SetInt(RunRecord::kReservedAt, c);
            list.insert(it, std::move(placed));
            return true;
        }
    }
    list.push_back(record);
    return true;
}

void LoadRanking() {
    auto& list = Ranking();
    list.clear();
    for (int i = 0; i < kMaxRecords; ++i) {
        savefiles::AllowWrite(FileName(i, ".dat"));
        savefiles::AllowWrite(FileName(i, ".png"));
    }
    bool unreadable = false;
    for (int i = 0; i < kMaxRecords; ++i) {
        std::string data;
        savefiles::ReadStatus status = savefiles::ReadFile(FileName(i, ".dat"), data, RunRecord::kBytes);
        unreadable |= status == savefiles::ReadStatus::kUnreadable;
        if (status != savefiles::ReadStatus::kOk) continue;
        if (data.size() < RunRecord::kBytes) {
            std::fprintf(stderr, "hiryo: ignoring the damaged file %s: %zu bytes, a record holds %zu\n",
                         savefiles::ShownPath(FileName(i, ".dat")).c_str(), data.size(), RunRecord::kBytes);
            continue;
        }
        RunRecord r;
        std::copy(data.begin(), data.end(), r.bytes.begin());
        unreadable |= savefiles::ReadFile(FileName(i, ".png"), r.screenshotPng, savefiles::kScreenshotCap) ==
                      savefiles::ReadStatus::kUnreadable;
        if (std::string why = r.screenshotPng.empty() ? "" : NotAScreenshot(r.screenshotPng); !why.empty()) {
            std::fprintf(stderr, "hiryo: ignoring the damaged file %s: %s; the record has no screenshot\n",
                         savefiles::ShownPath(FileName(i, ".png")).c_str(), why.c_str());
            r.screenshotPng.clear();
        }
        list.push_back(std::move(r));
    }
    if (unreadable) {
        // Saving would move records over the file that could not be read.
        for (int i = 0; i < kMaxRecords; ++i) {
            savefiles::KeepUnwritten(FileName(i, ".dat"));
            savefiles::KeepUnwritten(FileName(i, ".png"));
        }
        std::fprintf(stderr, "hiryo: a ranking file cannot be read: the ranking is not saved in this run\n");
    }
}

bool SaveRanking() {
    savefiles::FolderSyncBatch batch;
    savefiles::WriteSet files;
    const auto& list = Ranking();
    // Only positions 0..29 are ever loaded; unchanged files are not rewritten.
    // Every changed file is written beside its old one first, and only when
    // all of them are whole do they replace the old ones: a full disk leaves
    // the ranking as the last whole save had it. They replace them last
    // place first, so that a save cut short in the middle (a kill) loses no
    // record (it may leave one twice).
    int count = static_cast<int>(std::min(list.size(), static_cast<size_t>(kMaxRecords)));
    for (int i = count - 1; i >= 0; --i) {
        const RunRecord& r = list[static_cast<size_t>(i)];
        if (!files.Add(FileName(i, ".dat"), std::string(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size())))
            return false;
        if (r.screenshotPng.empty())
            files.Remove(FileName(i, ".png"));
        else if (!files.Add(FileName(i, ".png"), r.screenshotPng))
            return false;
    }
    // No stale position may outlive the list: it would be loaded as a record.
    for (int i = count; i < kMaxRecords; ++i) {
        files.Remove(FileName(i, ".dat"));
        files.Remove(FileName(i, ".png"));
    }
    bool ok = files.Commit();
    return batch.Finish() && ok;
}
