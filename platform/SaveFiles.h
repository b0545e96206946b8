// The user's save folder and whole-file writes that never leave half a file.
// Save paths are relative to the user data folder: "save/system.dat" lies in
// $HIRYO_HOME, else $XDG_DATA_HOME/hiryo, else ~/.local/share/hiryo.
#pragma once

#include <string>

namespace savefiles {

std::string UserDataDir();
std::string FullPath(const std::string& relPath);

// Creates the folder "save" (and the user data folder) if needed.
bool EnsureSaveDir();

// Reads at most maxBytes of a file; false when it cannot be opened.
bool Read(const std::string& relPath, std::string& out, size_t maxBytes = static_cast<size_t>(-1));

// Writes bytes to a temporary file beside the target and renames it over
// the old one; on any failure the old file is untouched and false returned.
bool WriteAtomic(const std::string& relPath, const std::string& bytes, unsigned mode = 0644);

bool Remove(const std::string& relPath);

}  // namespace savefiles
