/*
 * Appends links and message texts to the kit's lists; captions are dropped.
 */
#include "platform/NullDesktop.h"

#include "platform/NullKit.h"

void NullDesktop::OpenUrl(const std::string& url) { k.openedUrls.push_back(url); }

void NullDesktop::MessageBox(const std::string& text, const std::string&) { k.messageBoxes.push_back(text); }
