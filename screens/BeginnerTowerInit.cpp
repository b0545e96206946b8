/*
 * Sets up a beginner tower in one go. Init clears the units and puts the camera, message window
 * and opening flash in place, then LoadStage reads the stage file and creates the tower, player,
 * magics and enemies in that order. Update just takes the task off the list. If the file is
 * unusable, LoadStage reports it and returns before it makes the tower, units and music, while
 * what Init did stays.
 */
#include "screens/BeginnerTowerInit.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "battle/Tower.h"
#include "battle/TurnChecker.h"
#include "battle/UnitBase.h"
#include "battle/UnitRegistry.h"
#include "enemies/Enemy.h"
#include "heroine/Player.h"
#include "kernel/BGM.h"
#include "kernel/Canvas.h"
#include "kernel/TaskList.h"
#include "magic/Magic.h"
#include "magic/MagicPool.h"
#include "platform/DataFiles.h"
#include "platform/DataText.h"
#include "presentation/Flash.h"
#include "presentation/Scroll.h"
#include "presentation/TowerDraw.h"
#include "screens/BeginnerFiles.h"
#include "screens/HandOver.h"
#include "ui/MessageWindow.h"

namespace {

void Complain(int stage, const std::string& path, const std::string& why) {
    datafiles::ReportOnce("beginner tower " + std::to_string(stage) +
                              " is not set up: " + (path.empty() ? std::string("no stage file") : path) + " " + why,
                          "stage:" + path + why);
}

}  // namespace

void CBeginnerTowerInit::Init() {
    CCanvas& canvas = Canvas();
    ClearUnits();
    // Must come before the tower and unit drawings, which look up "scroll" in their Init and keep
    // the pointer.
    canvas.ReplaceDraw(new CScroll(), 0, "scroll", true);
    RegisterTurnChecker();
    HandOver({ScreenId::PauseBarBeginner});
    // The shared window is passed with false, unlike the new objects, because the canvas must not
    // own it.
    canvas.ReplaceDraw(&MessageWindow(), 3000, "MessageWindow", false);
    TurnChecker().battleOver = 0;
    canvas.AddDraw(new CFlash(Rgb(0, 0, 0)), 3000, "Effect", true);
    MessageWindow().AddMessage("重い扉を開き、中へと足を踏み入れた。", true);
    MessageWindow().visible = true;
    LoadStage();
}

void CBeginnerTowerInit::LoadStage() {
    const std::string path = BeginnerStagePath(stage);
    std::vector<std::string> lines;
    if (path.empty()) {
        Complain(stage, path, "(only towers 1 to " + std::to_string(kLastStage) + " have files)");
        return;
    }
    if (!ReadDataText(path, 256, lines)) {
        Complain(stage, path, "is missing or not a text file");
        return;
    }
    // The tower numbers are in lines[1], so the file needs at least two lines.
    if (lines.size() < 2) {
        Complain(stage, path, "has no line of tower numbers (line 2)");
        return;
    }
    const std::array<int, 10> v = ParseStageNumbers(lines[1]);
    const int floors = v[0], hp = v[1], power = v[2], startFloor = v[3];
    // A tower that cannot be climbed, or a heroine the game cannot hold
    // (more than 100 hit points, a power that overflows her blows), counts as
    // a missing file.
    if (floors < 1 || floors > kMaxFloors || hp < 1 || hp > kMaxHp || power < 0 || power > kMaxPower ||
        startFloor < 1 || startFloor > floors) {
        Complain(stage, path,
                 "has unusable tower numbers (" + lines[1] + "): floors must be 1.." + std::to_string(kMaxFloors) +
                     ", hit points 1.." + std::to_string(kMaxHp) + ", power 0.." + std::to_string(kMaxPower) +
                     " and the start floor inside the tower");
        return;
    }
    // A missing cell reads as 0 and means 8 slots; -3 becomes 1, and too large a number becomes
    // kMaxSlots.
    const int slots = v[4] == 0 ? 8 : std::clamp(v[4], 1, CMagicPool::kMaxSlots);

    CTaskList& tasks = MainTaskList();
    CCanvas& canvas = Canvas();
    // The old tower gives up the name before the new one takes it. This precedes the drawings,
    // which ask Tower() for the floor count.
    tasks.UnregisterObject("tower");
    tasks.RegisterObject("tower", new CTower(floors, 1, stage));
    canvas.ReplaceDraw(new CTowerDraw(1, startFloor), 1, "塔の描画", true);

    // Placed before the magics are made, since CreateMagic is given the player's status.
    CUnitBase* player = PlaceUnit(new CPlayer(hp, power, slots), startFloor, "Player");
    if (player && lines.size() > 2) {
        CMagicPool* pool = PlayerMagic();
        const std::string& magics = lines[2];
        size_t pos = 0;
        for (;;) {
            size_t comma = magics.find(',', pos);
            std::string name = magics.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            // Names that make no magic are skipped. The pool takes a new magic over; without a
            // pool it is deleted here.
            if (CMagic* magic = CreateMagic(name, player->status)) {
                if (pool)
                    pool->Add(magic, name);  // a full pool drops it
                else
                    delete magic;
            }
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
    }

    // Enemies start at the fifth line as name and floor: "A,3,x" asks for an "A" on floor 3 and
    // ignores the rest. Lines without a comma are skipped.
    for (size_t i = 4; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        std::string name = line.substr(0, comma);
        size_t next = line.find(',', comma + 1);
        int floor =
            ParseLeadingInt(line.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1));
        PlaceUnit(CreateEnemy(name), floor, name);  // unknown kinds, taken or outside floors place nothing
    }

    BGM().Play(PlayMode::Loop, "famiconstant");
    // ClearCheck is handed the player, so it is not started when none was placed.
    if (player) HandOver({ScreenId::ClearCheck, 0, 0, player});
}

// Init has done the work, so the first update removes the task, also after a failed load.
void CBeginnerTowerInit::Update() { MainTaskList().RemoveTask(this); }
