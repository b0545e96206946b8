// Desktop: what the game asks of the desktop around its window: opening a
// link in the web browser, a message box.
#pragma once

#include <string>

#include "platform/KitPart.h"

class Desktop : public KitPart {
public:
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void MessageBox(const std::string& text, const std::string& caption) = 0;
};
