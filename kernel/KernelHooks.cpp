/*
 * Creates the shared hooks on the first call and returns the same object afterwards.
 */
#include "kernel/KernelHooks.h"

KernelHooks& Hooks() {
    static auto* hooks = new KernelHooks();
    return *hooks;
}
