// The game kit: every platform facility the game uses, one part per concern:
// the screen (window and back buffer), images, fonts, audio, input, the
// clock, the random generator and the desktop (links, message box). Game
// code reaches a part through kit(), e.g. kit().Audio().Play(...); SdlKit is
// the real kit, NullKit runs the game headless and deterministic for tests
// and simulations. Use swaps one part for another implementation.
#pragma once

#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/Desktop.h"
#include "platform/Fonts.h"
#include "platform/Images.h"
#include "platform/Input.h"
#include "platform/KitPart.h"
#include "platform/Random.h"
#include "platform/Screen.h"

class Kit {
public:
    virtual ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    // Opens the parts, the screen first and the audio last; false when one
    // cannot start, and then what was opened is closed again.
    bool Init(const KitConfig& config);
    // Closes the parts in the reverse order; closing twice does nothing.
    void Shutdown();

    ::Screen& Screen() { return *screenPart; }
    ::Images& Images() { return *imagesPart; }
    ::Fonts& Fonts() { return *fontsPart; }
    ::Input& Input() { return *inputPart; }
    ::Desktop& Desktop() { return *desktopPart; }
    ::Audio& Audio() { return *audioPart; }
    ::Clock& Clock() { return *clockPart; }
    ::Random& Random() { return *randomPart; }

    // Another implementation of one part, put in before Init.
    void Use(std::unique_ptr<::Screen> part) { screenPart = std::move(part); }
    void Use(std::unique_ptr<::Images> part) { imagesPart = std::move(part); }
    void Use(std::unique_ptr<::Fonts> part) { fontsPart = std::move(part); }
    void Use(std::unique_ptr<::Input> part) { inputPart = std::move(part); }
    void Use(std::unique_ptr<::Desktop> part) { desktopPart = std::move(part); }
    void Use(std::unique_ptr<::Audio> part) { audioPart = std::move(part); }
    void Use(std::unique_ptr<::Clock> part) { clockPart = std::move(part); }
    void Use(std::unique_ptr<::Random> part) { randomPart = std::move(part); }

protected:
    // A kit's constructor puts in every part.
    Kit() = default;

private:
    // In opening order; destroyed in the reverse one (the screen last).
    std::vector<KitPart*> Parts();
    std::unique_ptr<::Screen> screenPart;
    std::unique_ptr<::Images> imagesPart;
    std::unique_ptr<::Fonts> fontsPart;
    std::unique_ptr<::Input> inputPart;
    std::unique_ptr<::Desktop> desktopPart;
    std::unique_ptr<::Audio> audioPart;
    std::unique_ptr<::Clock> clockPart;
    std::unique_ptr<::Random> randomPart;
};

// The process's kit; a NullKit until SetKit installs another.
Kit& kit();
void SetKit(std::unique_ptr<Kit> k);
