/*
 * Forwards the game's events to functions the web page provides under Emscripten; other builds get
 * fixed answers instead.
 */
#include "platform/Page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The functions are the page's own (web/page.js), found on Module.
EM_JS(int, HiryoPageCall, (const char* name, const char* text, int number), {
    var f = Module["hiryo"] && Module["hiryo"][UTF8ToString(name)];
    return f ? (f(UTF8ToString(text), number) ? 1 : 0) : -1;
});

namespace page {
void Started() { HiryoPageCall("started", "", 0); }
void Saved() { HiryoPageCall("saved", "", 0); }
bool OpenLink(const std::string& url) {
    HiryoPageCall("openLink", url.c_str(), 0);
    return true;
}
void Ended(int status) { HiryoPageCall("ended", "", status); }
// Only a function that answers false gives 0. Where the page has no such function the call gives
// -1, which counts as holding the saves.
bool HoldsSaves() { return HiryoPageCall("holdsSaves", "", 0) != 0; }
}  // namespace page

#else

namespace page {
void Started() {}
void Saved() {}
bool OpenLink(const std::string&) { return false; }
void Ended(int) {}
bool HoldsSaves() { return true; }
}  // namespace page

#endif
