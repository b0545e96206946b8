/*
 * Turns element and condition codes into Japanese names by table index, so each table must keep
 * the order of its enum.
 */
#include "battle/Status.h"

const char* ElementName(int element) {
    static const char* const names[] = {"無", "火", "草", "水"};
    return element >= 0 && element < 4 ? names[element] : "";
}

const char* ConditionName(int condition) {
    static const char* const names[] = {"毒", "睡眠", "封印", "弱体"};
    return condition >= 0 && condition < 4 ? names[condition] : "";
}
