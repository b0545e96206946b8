// CSave: the save record behind the files of the save folder: the suspend
// data (save/save.dat), the settings block (save/system.dat) and the beginner
// tower flags (save/begin.dat). Added as the task "セーブ" at a suspend, it
// collects every unit in its Init and writes the files in its Update.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kernel/GameObject.h"

// Offsets of the settings block's fields.
enum SettingField : int {
    kMusicVolume = 0,      // 0..360, -1 = default
    kSoundVolume = 4,      // 0..360, -1 = default
    kFpsDisplay = 12,      // 0 shown, 1 hidden
    kTimerDisplay = 16,    // 0 shown, 1 hidden
    kElementDisplay = 20,  // 0 shown, 1 hidden
    kAppearance = 24,      // 0 short look, 1 usual look
    kMagicEffects = 28,    // 0 played, 1 skipped
    // In the block's spare bytes, which older files hold as zero: 1x.
    kBattleSpeed = 32,  // 0 1x, 1 2x, 2 4x
};

class CSave : public CGameObject {
public:
    static constexpr size_t kSettingsBytes = 120;
    static constexpr size_t kBeginnerTowers = 50;
    static constexpr size_t kUnitRecordBytes = 176;
    static constexpr size_t kPoolBytes = 1284;
    static constexpr const char* kSuspendFile = "save/save.dat";

    // Collect: every unit's record in registry order, the player's pool into poolBlock.
    void Init() override;
    // Write: the settings and ranking, then the suspend file; then leaves the list.
    void Update() override;
    // The suspend file's bytes: N, the N unit records, the pool block.
    std::string SuspendBytes() const;

    int32_t Setting(SettingField field) const;
    // The settings the tower reads.
    bool UsualLook() const { return Setting(kAppearance) == 1; }
    bool ElementsShown() const { return Setting(kElementDisplay) == 0; }
    bool MagicEffectsSkipped() const { return Setting(kMagicEffects) == 1; }
    // Game frames per shown frame while the battle runs: 1, 2 or 4 (any
    // other stored value is 1).
    int BattleSpeed() const;
    void SetSetting(SettingField field, int32_t value);
    void SetDefaultSettings();

    // Cleared flag of beginner tower n (1-based).
    bool BeginnerCleared(int n) const;
    // Towers cleared counting from tower 1 up to the first uncleared one.
    int BeginnerClearedRun() const;

    std::vector<unsigned char> unitRecords;  // 176 bytes per unit
    std::array<uint8_t, kPoolBytes> poolBlock{};
    std::array<uint8_t, kSettingsBytes> settings{};
    std::array<int32_t, kBeginnerTowers> beginnerFlags{};
};

CSave& SaveRecord();

// Fills a save record's unit records and pool block from the climb on the
// tower, whose units live above the save files. The game installs it; unset,
// a suspend holds no units.
std::function<void(CSave& save)>& ClimbCollector();

// Why the last save failed, for the player (Japanese, without a full stop).
std::string SaveFailureReason();

// Settings file: loading reads the ranking first, saving writes it after.
// Saving writes only the files whose content changed since they were last
// read or written.
void LoadSettings();
bool SaveSettings();
// system.dat alone, without the ranking.
void LoadSystemDat();
bool SaveSystemDat();

// Beginner progress file (200 bytes; all zero when missing).
void LoadBeginFlags();
bool SaveBeginFlags();
