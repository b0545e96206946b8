// SdlDesktop: links open in the desktop's web browser; message boxes are
// SDL's, over the game's window when it is open.
#pragma once

#include <memory>

#include "platform/Desktop.h"

struct SdlWindow;

class SdlDesktop : public Desktop {
public:
    explicit SdlDesktop(std::shared_ptr<SdlWindow> window) : w(std::move(window)) {}

    void OpenUrl(const std::string& url) override;
    void MessageBox(const std::string& text, const std::string& caption) override;

private:
    std::shared_ptr<SdlWindow> w;
};
