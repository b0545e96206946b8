// Shared set-up for tests: a NullKit, a fresh save folder, empty lists.
#pragma once

#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "game/Startup.h"
#include "hiryo_build.h"
#include "kernel/Canvas.h"
#include "kernel/TaskList.h"
#include "platform/DataFiles.h"
#include "platform/NullKit.h"
#include "platform/SaveFiles.h"
#include "screens/Title.h"

namespace testing_support {

#ifdef _WIN32
inline int ProcessId() { return _getpid(); }
inline void SetEnv(const char* name, const std::string& value) { _putenv_s(name, value.c_str()); }
#else
inline int ProcessId() { return ::getpid(); }
inline void SetEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
#endif

inline std::string FreshDir(const std::string& tag) {
    static int counter = 0;
    std::string dir = std::filesystem::temp_directory_path().string() + "/hiryo-test-" + std::to_string(ProcessId()) +
                      "-" + tag + "-" + std::to_string(counter++);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadAll(const std::string& path) {
    std::string out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A name and a number: Numbered("m", 3) is "m3". Appended, not written
// "m" + std::to_string(n): GCC 12 warns (-Wrestrict) about that wrongly.
inline std::string Numbered(const std::string& name, long n) {
    std::string s = name;
    s += std::to_string(n);
    return s;
}

}  // namespace testing_support

// Every test runs on a NullKit with its own save folder and empty lists.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto k = std::make_unique<NullKit>();
        nullKit = k.get();
        SetKit(std::move(k));
        home = testing_support::FreshDir("home");
        testing_support::SetEnv("HIRYO_HOME", home);
        datafiles::SetRoots(datafiles::DefaultRoots());  // the build folder, then the source tree
        ResetGameState();
    }
    void TearDown() override {
        ResetGameState();
        savefiles::UnlockSaveFolder();  // Windows deletes no folder with a file open in it
        std::filesystem::remove_all(home);
    }
    std::string SavePath(const std::string& name) const { return home + "/save/" + name; }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) MainTaskList().RunFrame();
    }
    void Point(int x, int y, bool left = false, bool right = false) { nullKit->mouse = {x, y, left, right}; }
    // A whole click: hover, press, release (a button reports it on the release frame).
    void Click(int x, int y, bool right = false) {
        Point(x, y);
        Frame();
        Point(x, y, !right, right);
        Frame();
        Point(x, y);
        Frame();
    }
    // The start-up without its first title screen, for tests that open their screens themselves.
    bool StartWithoutTitle() {
        if (!StartMainTaskList()) return false;
        DropTitle();
        return true;
    }
    static void DropTitle() { MainTaskList().RemoveTask(FindTitle()); }

    NullKit* nullKit = nullptr;
    std::string home;
};

// A task or draw object made of lambdas, for observing the lists.
struct Probe : CGameObject {
    std::function<void()> onInit, onUpdate, onFinalize;
    void Init() override {
        if (onInit) onInit();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void Finalize() override {
        if (onFinalize) onFinalize();
    }
};

struct DrawProbe : CDraw {
    std::function<void()> onDraw;
    void Draw() override {
        if (onDraw) onDraw();
    }
};
