/*
 * Keeps play counters and unlock flags together in one byte record and turns counter values into
 * unlocked materials. Init loads the record and then the texts; Update tests the conditions, and a
 * newly met one goes through Unlock, which sets the flag and writes the whole record. Set only
 * changes memory, so a counter reaches the disk with the next unlock or an explicit Write.
 */
#include "persistence/Gallery.h"

#include <limits>

#include "persistence/Bytes.h"
#include "persistence/Save.h"
#include "platform/Cp932.h"
#include "platform/DataFiles.h"
#include "platform/DataText.h"
#include "platform/SaveFiles.h"

void CGallery::Init() {
    Load();
    ReadMaterials();
}

void CGallery::ReadMaterials() {
    // Cleared before reading, so a failed read leaves no texts from an earlier call and every
    // lookup returns empty.
    materialNames.clear();
    materialConditions.clear();
    materialComments.clear();
    materialKeys.clear();
    std::vector<std::string> lines;
    if (!ReadDataText(kMaterialFile, std::numeric_limits<size_t>::max(), lines)) {
        datafiles::ReportOnce(std::string("the gallery materials have no names: ") + kMaterialFile +
                              " is missing or unreadable");
        return;
    }
    // One file line is one text: a line past 256 bytes is cut there (not
    // continued), so that the groups of four stay in step.
    constexpr size_t kLineBytes = 256;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The limit counts CP932 bytes, so the line is converted before it is measured.
        // CharBoundary may place the cut just under 256, so that no two-byte character is split.
        std::string sjis = cp932::FromUtf8(lines[i]);
        if (sjis.size() <= kLineBytes) continue;
        lines[i] = cp932::ToUtf8(sjis.substr(0, cp932::CharBoundary(sjis, kLineBytes)));
        datafiles::ReportOnce(std::string(kMaterialFile) + ": line " + std::to_string(i + 1) + " is " +
                              std::to_string(sjis.size()) + " bytes long; only its first " +
                              std::to_string(kLineBytes) + " are used");
    }
    // Groups of four lines: name, condition, comment, key; at most one per material.
    std::vector<std::string>* lists[] = {&materialNames, &materialConditions, &materialComments, &materialKeys};
    // Line index 5 goes to lists[1] as the condition of material 1. Lines from index 124 (4 * 31)
    // on are ignored, and a file ending inside a group leaves the later lists shorter.
    for (size_t i = 0; i < lines.size() && i < 4 * static_cast<size_t>(kMaterials); ++i)
        lists[i % 4]->push_back(lines[i]);
}

namespace {
// Returns a reference, so the empty fallback is static and outlives the call.
const std::string& Entry(const std::vector<std::string>& list, int i) {
    static const std::string none;
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : none;
}
}  // namespace

const std::string& CGallery::Name(int i) const { return Entry(materialNames, i); }
const std::string& CGallery::Condition(int i) const { return Entry(materialConditions, i); }
const std::string& CGallery::Comment(int i) const { return Entry(materialComments, i); }
const std::string& CGallery::Key(int i) const { return Entry(materialKeys, i); }

bool CGallery::Load() {
    // Zeroed first: a failed read leaves all counters at 0 and all materials locked, and a short
    // file leaves its missing tail at 0.
    record.fill(0);
    std::string data;
    if (!savefiles::Read("save/gallery.sav", data, kBytes)) return false;
    std::copy(data.begin(), data.end(), record.begin());
    return true;
}

bool CGallery::Write() const {
    return savefiles::WriteAtomic("save/gallery.sav",
                                  std::string(reinterpret_cast<const char*>(record.data()), record.size()));
}

bool CGallery::Unlock(int i) {
    // Refusing a flag that is already set keeps Update from writing the file on every frame.
    if (i < 0 || i >= kMaterials || Unlocked(i)) return false;
    record[kFlagsAt + static_cast<size_t>(i)] = 1;
    // If this write fails, the flag stays set in memory and goes out with the next one.
    Write();
    return true;
}

bool CGallery::Unlocked(int i) const {
    return i >= 0 && i < kMaterials && record[kFlagsAt + static_cast<size_t>(i)] != 0;
}

int32_t CGallery::Get(Counter c) const { return bytes::GetI32(record.data() + c); }

void CGallery::Set(Counter c, int32_t v) { bytes::PutI32(record.data() + c, v); }

void CGallery::Update() {
    auto unlockIf = [this](bool cond, std::initializer_list<int> flags) {
        if (cond)
            for (int f : flags) Unlock(f);
    };
    unlockIf(Get(kRuns) == 1, {20, 0});
    unlockIf(Get(kClears) >= 1, {2, 24, 27, 30});
    unlockIf(Get(kDefeats) >= 1, {1, 21});
    const int enemyThresholds[] = {10, 50, 250, 500};
    // Thresholds add up: 60 enemies unlock 10 and 11. Flag 14 is not part of this series; it is
    // granted at the end.
    for (int k = 0; k < 4; ++k) unlockIf(Get(kEnemies) >= enemyThresholds[k], {10 + k});
    const int spellThresholds[] = {10, 50, 100, 300, 500};
    for (int k = 0; k < 5; ++k) unlockIf(Get(kSpells) >= spellThresholds[k], {15 + k});
    // Counts towers cleared without a gap from the first, so a later tower alone adds nothing.
    int cleared = SaveRecord().BeginnerClearedRun();
    unlockIf(cleared >= 10, {5});
    unlockIf(cleared >= 20, {6});
    unlockIf(cleared >= 25, {7});
    unlockIf(cleared >= 25 && Get(kClears) >= 1, {8, 14});
}

CGallery& Gallery() {
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static auto* gallery = new CGallery();
    return *gallery;
}
