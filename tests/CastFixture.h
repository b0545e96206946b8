// Tests of single casts on a small registered tower of 20 floors, without
// the frame loop: place units, run a "magic" task once, read the effects,
// the sounds and the log.
#pragma once

#include <string>

#include "Fixture.h"
#include "battle/Tower.h"
#include "battle/UnitRegistry.h"
#include "kernel/SoundEffect.h"
#include "magic/Magic.h"
#include "ui/MessageWindow.h"

class CastTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SoundEffect().Init();  // the catalogue, so that requests can be seen
        MainTaskList().RegisterObject("tower", new CTower(20, 0, 0));
    }
    void TearDown() override {
        ClearUnits();
        GameTest::TearDown();
    }
    // Empties the tower, the canvas, the log and the sound requests.
    void Clean() {
        ClearUnits();
        Canvas().Finalize();
        MessageWindow().lines.clear();
        for (auto& e : SoundEffect().effects) e.requested = false;
    }
    // A cast as the player's and the enemies' casts make it: a "magic" task whose Update runs once.
    static void Cast(CMagic* magic, bool owned = true) {
        MainTaskList().AddTask(magic, 100, "magic", owned);
        magic->Update();
    }
    static bool Requested(const std::string& sound) {
        for (const auto& e : SoundEffect().effects)
            if (e.name == sound) return e.requested;
        ADD_FAILURE() << "no sound " << sound;
        return false;
    }
};
