#include "persistence/Ranking.h"

#include "persistence/Bytes.h"
#include "platform/Cp932.h"
#include "platform/SaveFiles.h"

namespace {
constexpr int kMaxRecords = 30;
constexpr size_t kCommentBytes = 40;

std::string FileName(int i, const char* ext) { return "save/ranking" + std::to_string(i) + ext; }
}  // namespace

std::string RunRecord::Result() const { return cp932::ToUtf8(bytes::GetText(bytes.data() + kResultAt, kTextField)); }

void RunRecord::SetResult(const std::string& text) {
    std::string sjis = cp932::FromUtf8(text);
    bytes::PutText(bytes.data() + kResultAt, kTextField, sjis.substr(0, cp932::CharBoundary(sjis, kTextField - 1)));
}

std::string RunRecord::Comment() const {
    return cp932::ToUtf8(bytes::GetText(bytes.data() + kCommentAt, kTextField));
}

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

void LoadRanking() {
    auto& list = Ranking();
    list.clear();
    for (int i = 0; i < kMaxRecords; ++i) {
        std::string data;
        if (!savefiles::Read(FileName(i, ".dat"), data, RunRecord::kBytes) || data.size() < RunRecord::kBytes)
            continue;
        RunRecord r;
        std::copy(data.begin(), data.end(), r.bytes.begin());
        savefiles::Read(FileName(i, ".png"), r.screenshotPng);
        list.push_back(std::move(r));
    }
}

bool SaveRanking() {
    bool ok = true;
    const auto& list = Ranking();
    for (size_t i = 0; i < list.size(); ++i) {
        const RunRecord& r = list[i];
        int n = static_cast<int>(i);
        ok &= savefiles::WriteAtomic(FileName(n, ".dat"),
                                     std::string(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()));
        if (!r.screenshotPng.empty()) ok &= savefiles::WriteAtomic(FileName(n, ".png"), r.screenshotPng);
    }
    return ok;
}
