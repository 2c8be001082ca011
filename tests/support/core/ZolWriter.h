#pragma once

// Actigraph recordings for tests, written as .zol files with the project's
// own zoldbio, loaded from the program folder as quav loads its libraries.

#include "support/core/TestPlatform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quav::test {

struct Channel
{
    std::string name;
    int32_t epochSeconds = 60;
    std::vector<float> values; // one per sample; the rest stay invalid zeros
};

// 1 March 2004 08:00 in seconds after 1 January 1980.
constexpr int32_t March1At8 = (8766 + 31 + 29) * 86400 + 8 * 3600;

struct Recording
{
    int32_t startSeconds = March1At8;
    int32_t lengthSeconds = 86400;
    std::vector<Channel> channels;
    std::string appData = "ane1= 1 anen= 1440";
    bool withAppData = true;
    // Bytes added to the data file after the channels' places before it is
    // packed: data the channels do not announce.
    std::size_t extraDataBytes = 0;
};

// Writes the recording as a .zol file at path (working files go to dir).
void writeZol(const TempDir &dir, const std::string &path, const Recording &r);

} // namespace quav::test
