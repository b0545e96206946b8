// One fuzz target per reader of outside bytes. A target file defines its
// body with HIRYO_FUZZ_TARGET(Name); built for libFuzzer (HIRYO_FUZZ) it is
// the program's LLVMFuzzerTestOneInput, otherwise it registers itself with
// the replay program, which runs the committed corpus fuzz/corpus/<Name>/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

using Target = int (*)(const uint8_t* data, size_t size);

// Replay build only: makes a target known by name.
bool Register(const char* name, Target target);

// Once per process: a NullKit without draw records, a fresh user data folder
// under the temporary folder ($HIRYO_HOME), the data roots of the build.
void Prepare();
// The user data folder Prepare made.
const std::string& Home();
// Writes bytes as a file of the user data folder ("save/system.dat"),
// replacing what was there; forgets what the save files remember of it.
void PutFile(const std::string& relPath, const uint8_t* data, size_t size);
// Deletes a file of the user data folder.
void DropFile(const std::string& relPath);
// Deletes the files of a folder of the user data folder whose names start
// with prefix (one listing, and a call per file that is there).
void DropFilesStartingWith(const std::string& relFolder, const std::string& prefix);
// Writes bytes as the file at path (its folders made), replacing what was there.
void WriteBytes(const std::string& path, const uint8_t* data, size_t size);
// Deletes the file, or the empty folder, at path.
void RemovePath(const std::string& path);

// Driving the game on the NullKit: n frames of the main task list; the
// pointer; hover, press and release (a button reports the click on the
// release frame).
void Frames(int n);
void Point(int x, int y, bool left = false, bool right = false);
void Click(int x, int y, bool right = false);

}  // namespace fuzzing

#if defined(HIRYO_FUZZ_LIBFUZZER)
#define HIRYO_FUZZ_TARGET(Name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
#define HIRYO_FUZZ_TARGET(Name)                                                                              \
    static int Name##FuzzTarget(const uint8_t* data, size_t size);                                           \
    [[maybe_unused]] static const bool Name##FuzzRegistered = ::fuzzing::Register(#Name, &Name##FuzzTarget); \
    static int Name##FuzzTarget(const uint8_t* data, size_t size)
#endif
