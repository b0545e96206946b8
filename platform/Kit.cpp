#include "platform/Kit.h"

#include "platform/NullKit.h"

namespace {
std::unique_ptr<Kit>& slot() {
    static std::unique_ptr<Kit> k = std::make_unique<NullKit>();
    return k;
}
}  // namespace

Kit& kit() { return *slot(); }

void SetKit(std::unique_ptr<Kit> k) { slot() = std::move(k); }
