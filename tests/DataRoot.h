// A data tree of its own for a test: a fresh folder whose data/ links every
// file and folder of the game's data except those the test writes itself,
// so that fixtures never mix with the shipped files.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "Fixture.h"
#include "platform/Cp932.h"
#include "platform/DataFiles.h"

namespace testing_support {

// Makes the folder and puts it in place of the usual roots.
inline std::string IsolatedDataRoot(const std::string& tag, const std::set<std::string>& own) {
    namespace fs = std::filesystem;
    std::string root = FreshDir(tag);
    fs::create_directories(root + "/data");
    std::set<std::string> linked = own;
    for (const std::string& r : datafiles::DefaultRoots()) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(r + "/data", ec)) {
            std::string name = entry.path().filename().string();
            if (!linked.insert(name).second) continue;
            fs::create_symlink(entry.path(), root + "/data/" + name, ec);
        }
    }
    datafiles::SetRoots({root});
    datafiles::ClearCache();
    return root;
}

}  // namespace testing_support

// A test whose data tree holds, for the folders it names, only what it writes.
class DataRootTest : public GameTest {
protected:
    void UseOwnData(const std::string& tag, const std::set<std::string>& own) {
        dataRoot = testing_support::IsolatedDataRoot(tag, own);
    }
    void TearDown() override {
        GameTest::TearDown();
        datafiles::SetRoots(datafiles::DefaultRoots());
        datafiles::ClearCache();
        if (!dataRoot.empty()) std::filesystem::remove_all(dataRoot);
    }
    // Writes a UTF-8 text as the CP932 file data/<rel> of the test's tree.
    void WriteData(const std::string& rel, const std::string& utf8) {
        testing_support::WriteAll(dataRoot + "/data/" + rel, cp932::FromUtf8(utf8));
        datafiles::ClearCache();
    }
    std::string dataRoot;
};
