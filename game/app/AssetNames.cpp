/*
 * Formats numbered asset names in a 128-byte buffer, so a result keeps at most 127 characters.
 */
#include "game/app/AssetNames.h"

#include <cstdio>

std::string numberedName(const char* pattern, int number) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}
