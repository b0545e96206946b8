/*
 * Hands out one shared hook table, created at the first call and kept from then on.
 */
#include "battle/BattleHooks.h"

BattleHooks& BattleHook() {
    static auto* hooks = new BattleHooks();
    return *hooks;
}
