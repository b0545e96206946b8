/*
 * Links are offered to the page first and then to SDL, whose failure is only printed to stderr;
 * message boxes take the shared window as their parent.
 */
#include "platform/SdlDesktop.h"

#include <SDL.h>

#include <cstdio>

#include "platform/Page.h"
#include "platform/SdlWindow.h"

void SdlDesktop::OpenUrl(const std::string& url) {
    if (page::OpenLink(url)) return;  // in a page, the page opens it
    if (SDL_OpenURL(url.c_str()) != 0)
        std::fprintf(stderr, "hiryo: cannot open the link in a web browser: %s\n", SDL_GetError());
}

void SdlDesktop::MessageBox(const std::string& text, const std::string& caption) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), w->window.get());
}
