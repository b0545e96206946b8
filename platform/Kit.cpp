#include "platform/Kit.h"

#include "platform/NullKit.h"

namespace {
std::unique_ptr<Kit>& slot() {
    static std::unique_ptr<Kit> k = std::make_unique<NullKit>();
    return k;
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
