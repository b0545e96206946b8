#include "platform/Kit.h"

#include "platform/NullKit.h"

namespace {
// Never destroyed: an exit that does not come back through the game (the
// display's library ending the process when the display is lost) must not
// call into the display from an exit handler; the game shuts the kit down
// itself on its way out.
std::unique_ptr<Kit>& slot() {
    static auto* k = new std::unique_ptr<Kit>(std::make_unique<NullKit>());
    return *k;
}
}  // namespace

Kit::~Kit() = default;

std::vector<KitPart*> Kit::Parts() {
    return {screenPart.get(),  imagesPart.get(), fontsPart.get(), inputPart.get(),
            desktopPart.get(), audioPart.get(),  clockPart.get(), randomPart.get()};
}

bool Kit::Init(const KitConfig& config) {
    for (KitPart* part : Parts())
        if (!part->Open(config)) {
            Shutdown();
            return false;
        }
    return true;
}

void Kit::Shutdown() {
    std::vector<KitPart*> parts = Parts();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) (*it)->Close();
}

Kit& kit() { return *slot(); }

void SetKit(std::unique_ptr<Kit> k) { slot() = std::move(k); }
