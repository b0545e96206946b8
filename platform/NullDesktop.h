// NullDesktop: links and message boxes are noted in the NullKit, not shown.
#pragma once

#include "platform/Desktop.h"

class NullKit;

class NullDesktop : public Desktop {
public:
    explicit NullDesktop(NullKit& world) : k(world) {}

    void OpenUrl(const std::string& url) override;
    void MessageBox(const std::string& text, const std::string& caption) override;

protected:
    NullKit& k;
};
