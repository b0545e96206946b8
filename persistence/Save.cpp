/*
 * Holds the settings, the beginner tower flags and a suspended climb, and moves them to and from
 * disk. Run as a task, CSave gathers the climb in Init through the ClimbCollector callback; Update
 * then writes settings, ranking and climb, and takes the task off the list. The settings and flags
 * come from the shared SaveRecord, while the suspend file is built from the blocks of the task
 * itself.
 */
#include "persistence/Save.h"

#include <cerrno>
#include <cstdio>

#include "kernel/TaskList.h"
#include "persistence/Bytes.h"
#include "persistence/Ranking.h"
#include "platform/SaveFiles.h"

int32_t CSave::Setting(SettingField field) const { return bytes::GetI32(settings.data() + field); }

void CSave::SetSetting(SettingField field, int32_t value) { bytes::PutI32(settings.data() + field, value); }

std::string SaveFailureReason() {
    switch (savefiles::LastError()) {
    case ENOSPC:
#ifdef EDQUOT
    // Guarded because not every platform defines EDQUOT; a used-up quota is reported like a full
    // disk.
    case EDQUOT:
#endif
        return "ディスクの空きがありません";
    case EACCES:
    case EPERM: return "セーブフォルダに書き込む許可がありません";
    case EROFS: return "セーブフォルダが読み込み専用です";
    case EBUSY: return "別のhiryoが同じセーブフォルダを使っています";
    case ENOENT:
    case ENOTDIR: return "セーブフォルダを作れません";
    case EIO: return "ディスクの読み書きに失敗しました";
    case EISDIR: return "保存先がフォルダになっています";
    default: return "書き込みに失敗しました（エラー番号 " + std::to_string(savefiles::LastError()) + "）";
    }
}

// The setting is a choice, not the factor: 0, 1 and 2 give 1, 2 and 4, and any odd value from a
// file falls back to 1.
int CSave::BattleSpeed() const {
    switch (Setting(kBattleSpeed)) {
    case 1: return 2;
    case 2: return 4;
    default: return 1;
    }
}

void CSave::SetDefaultSettings() {
    // Fields not named below start at 0.
    settings.fill(0);
    SetSetting(kMusicVolume, -1);
    SetSetting(kSoundVolume, -1);
    SetSetting(kFpsDisplay, 1);
    SetSetting(kTimerDisplay, 1);
    SetSetting(kElementDisplay, 0);
    SetSetting(kAppearance, 1);
    SetSetting(kMagicEffects, 0);
}

// Towers count from 1 while the array counts from 0. Only a stored value of exactly 1 means
// cleared, and a number out of range is simply not cleared.
bool CSave::BeginnerCleared(int n) const {
    return n >= 1 && n <= static_cast<int>(kBeginnerTowers) && beginnerFlags[static_cast<size_t>(n - 1)] == 1;
}

int CSave::BeginnerClearedRun() const {
    // Stops at the first gap: with 1, 2, 3 and 5 cleared the result is 3.
    int n = 0;
    while (n < static_cast<int>(kBeginnerTowers) && BeginnerCleared(n + 1)) ++n;
    return n;
}

void CSave::Init() {
    // Emptied first, so nothing from an earlier suspend remains; without a collector the climb is
    // written with zero units.
    unitRecords.clear();
    poolBlock.fill(0);
    if (ClimbCollector()) ClimbCollector()(*this);
}

std::string CSave::SuspendBytes() const {
    std::string data(4, '\0');
    // The division drops an incomplete last record both here and in the append below, so the count
    // always matches the bytes that follow it.
    bytes::PutI32(reinterpret_cast<uint8_t*>(data.data()), static_cast<int32_t>(unitRecords.size() / kUnitRecordBytes));
    data.append(reinterpret_cast<const char*>(unitRecords.data()),
                unitRecords.size() / kUnitRecordBytes * kUnitRecordBytes);
    data.append(reinterpret_cast<const char*>(poolBlock.data()), poolBlock.size());
    return data;
}

void CSave::Update() {
    {
        savefiles::FolderSyncBatch batch;
        // Its result does not matter here: failed settings must not keep the climb from being
        // written.
        SaveSettings();
        if (!savefiles::WriteAtomic(kSuspendFile, SuspendBytes()))
            std::fprintf(stderr, "hiryo: the climb was not suspended: %s could not be written\n", kSuspendFile);
        batch.Finish();
    }
    // Done whether or not the writes succeeded, so that the saving happens once and not on every
    // frame.
    MainTaskList().RemoveTask(this);
}

// Hands out a mutable reference, so the callback is installed by assigning to it; until then it is
// empty, which Init tests.
std::function<void(CSave& save)>& ClimbCollector() {
    static auto* collector = new std::function<void(CSave & save)>();
    return *collector;
}

CSave& SaveRecord() {
    static CSave* save = new CSave();
    return *save;
}

void LoadSettings() {
    LoadRanking();
    LoadSystemDat();
}

void LoadSystemDat() {
    CSave& s = SaveRecord();
    // Defaults first, so that a short file keeps them for what it lacks; a
    // field cut short by the file's end keeps its default too.
    s.SetDefaultSettings();
    std::string data;
    // Only whole fields are taken: 10 bytes give 10 / 4 * 4 = 8, so two fields are read and the
    // third keeps its default.
    if (savefiles::Read("save/system.dat", data, CSave::kSettingsBytes))
        std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(data.size() / 4 * 4), s.settings.begin());
}

bool SaveSettings() {
    savefiles::FolderSyncBatch batch;
    bool ok = SaveSystemDat();
    // Uses &= and not &&, so the ranking is saved even when system.dat failed.
    ok &= SaveRanking();
    // Finish stands first so that it runs even when ok is already false.
    return batch.Finish() && ok;
}

bool SaveSystemDat() {
    const CSave& s = SaveRecord();
    return savefiles::WriteAtomic("save/system.dat",
                                  std::string(reinterpret_cast<const char*>(s.settings.data()), s.settings.size()));
}

void LoadBeginFlags() {
    CSave& s = SaveRecord();
    // Cleared first, so a missing file means no tower is cleared.
    s.beginnerFlags.fill(0);
    std::string data;
    if (!savefiles::Read("save/begin.dat", data, CSave::kBeginnerTowers * 4)) return;
    // The test on i + 4 skips a trailing partial flag, whose tower stays at 0.
    for (size_t i = 0; i + 4 <= data.size(); i += 4)
        s.beginnerFlags[i / 4] = bytes::GetI32(reinterpret_cast<const uint8_t*>(data.data() + i));
}

bool SaveBeginFlags() {
    // One little-endian 32-bit value per tower, in the order LoadBeginFlags reads them.
    std::string data(CSave::kBeginnerTowers * 4, '\0');
    for (size_t i = 0; i < CSave::kBeginnerTowers; ++i)
        bytes::PutI32(reinterpret_cast<uint8_t*>(data.data() + i * 4), SaveRecord().beginnerFlags[i]);
    return savefiles::WriteAtomic("save/begin.dat", data);
}
