// save/system.dat alone (the ranking, which the settings load and save
// carry along, has its own target): the settings are loaded, read the way
// the music, the sound effects and the options screen (two frames of it,
// its frame left out) read them, written back, and read again: the block
// must come back as it was written.
#include "fuzz/FastFuzz.h"
#include "kernel/KernelHooks.h"
#include "persistence/Save.h"
#include "screens/Option.h"

HIRYO_FUZZ_TARGET(SystemDatRead) {
    fastfuzz::Begin();
    fuzzing::PutFile("save/system.dat", data, size);
    LoadSystemDat();
    const CSave& s = SaveRecord();
    const int speed = s.BattleSpeed();
    if (speed != 1 && speed != 2 && speed != 4)
        fastfuzz::Broken("SystemDatRead", "battle speed " + std::to_string(speed));
    (void)s.UsualLook();
    (void)s.ElementsShown();
    (void)s.MagicEffectsSkipped();
    // The volumes as the music and the sound effects take them.
    for (const auto* hook : {&Hooks().musicVolume, &Hooks().soundVolume, &Hooks().fpsDisplay, &Hooks().timerDisplay})
        (void)HookValue(*hook, -1);
    fastfuzz::DefaultFont();
    auto* option = new COption();
    MainTaskList().AddTask(option, 3, "Option", true);
    if (option->optionWindow) fastfuzz::Unframed(*option->optionWindow);
    fuzzing::Frames(2);
    if (SaveSystemDat()) {
        const auto written = s.settings;
        LoadSystemDat();
        if (SaveRecord().settings != written)
            fastfuzz::Broken("SystemDatRead", "the written settings read back different");
    }
    fastfuzz::End();
    return 0;
}
