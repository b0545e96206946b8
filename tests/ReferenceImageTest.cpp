// The busy battle scene drawn by the real kit (dummy video, software
// renderer) against a committed reference image, so that a drawing
// regression shows. Regenerate on purpose with
//   HIRYO_UPDATE_REFERENCE=1 ctest --test-dir build-test -R ReferenceImage
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/Startup.h"
#include "game/TestTower.h"
#include "hiryo_build.h"
#include "kernel/TaskList.h"
#include "platform/DataFiles.h"
#include "platform/SdlKit.h"

namespace {
// The real input with the pointer resting on the first magic button.
class PointedInput : public SdlInput {
public:
    using SdlInput::SdlInput;
    MouseState Mouse() override { return MouseState{266, 30, false, false}; }
};
// The real kit with that input.
class PointedKit : public SdlKit {
public:
    PointedKit() { Use(std::make_unique<PointedInput>(Window())); }
};
}  // namespace

TEST(ReferenceImage, BusyBattleScene) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    std::string home =
        std::filesystem::temp_directory_path().string() + "/hiryo-reference-" + std::to_string(::getpid());
    std::filesystem::remove_all(home);
    ::setenv("HIRYO_HOME", home.c_str(), 1);
    datafiles::SetRoots(datafiles::DefaultRoots());
    SetKit(std::make_unique<PointedKit>());
    ASSERT_TRUE(kit().Init(KitConfig{}));
    ResetGameState();
    ASSERT_TRUE(StartMainTaskList());
    MainTaskList().RemoveTask(MainTaskList().FindTask("FPS"));
    SetUpBusyScene();
    for (int i = 0; i < 90; ++i) MainTaskList().RunFrame();
    std::string shot = home + "/busy.png";
    ASSERT_TRUE(kit().Screen().SaveScreenshot(0, 0, 960, 540, shot));
    ResetGameState();
    kit().Shutdown();

    std::string reference = std::string(HIRYO_SOURCE_DIR) + "/tests/reference/busy_scene.png";
    if (std::getenv("HIRYO_UPDATE_REFERENCE")) {
        std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove_all(home);
        GTEST_SKIP() << "reference image written: " << reference;
    }
    int w = 0, h = 0, rw = 0, rh = 0;
    std::vector<uint32_t> got, want;
    ASSERT_TRUE(kit().Images().ReadPixels(shot, w, h, got));
    ASSERT_TRUE(kit().Images().ReadPixels(reference, rw, rh, want)) << reference;
    ASSERT_EQ(std::make_pair(w, h), std::make_pair(rw, rh));
    // Small differences per pixel are allowed (font hinting, rounding); a
    // moved or missing sprite, panel or text is not.
    size_t off = 0;
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        int d = 0;
        for (int shift : {0, 8, 16}) {
            int a = static_cast<int>((got[i] >> shift) & 0xFF), b = static_cast<int>((want[i] >> shift) & 0xFF);
            d = std::max(d, std::abs(a - b));
        }
        worst = std::max(worst, d);
        if (d > 24) ++off;
    }
    EXPECT_LE(off, got.size() / 1000) << off << " pixels differ by more than 24 (worst " << worst << "); image at "
                                      << shot;
    if (off <= got.size() / 1000) std::filesystem::remove_all(home);
}
