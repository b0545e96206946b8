// The web page around the game, where there is one: the save folder's copy
// in the browser's storage, links in new tabs, and what the page shows
// around the canvas. Elsewhere every call does nothing.
#pragma once

#include <string>

namespace page {

// The game's first frame is about to run: the page hides its loading bar.
void Started();
// Save files changed: the page copies the save folder to the browser's store.
void Saved();
// Opens a link in a new tab; when the browser blocks it, the page shows the
// link for the player to follow. False where there is no page.
bool OpenLink(const std::string& url);
// The session is over with this exit status: the page says so.
void Ended(int status);
// False while another tab of the same site holds the saves: this one keeps
// none, as a second copy of the program does. True where there is no page.
bool HoldsSaves();

}  // namespace page
