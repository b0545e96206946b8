// Program entry, the start-up of the main task list and the exit sequence.
#pragma once

// Fills the main task list for a new session. False when the typeface
// cannot be registered (the message box has been shown and nothing else set up).
bool StartMainTaskList();

// Empties both lists and writes every save file; run once the exit flag is set.
void RunExitSequence();

#include <functional>

struct RunOptions {
    long frameLimit = 0;                // > 0: end after that many frames, like closing the window
    std::function<void()> onFirstFrame;  // called once the first frame is presented
};

// The whole program on the current kit: returns the process exit code.
int GameMain(const RunOptions& options = {});
