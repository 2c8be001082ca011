// libFuzzer target: ZOLUNZIP on any file must end with a result code, within
// bounds and without hanging. A pair it unpacked must open or be refused and
// is never larger than the file could unpack to; a failed call leaves no
// working files.
//
// libFuzzer flags: -handle_xfsz=0
// (The target sets a file-size limit of its own and ignores the signal a
// write past it raises; with the flag libFuzzer leaves the signal ignored
// instead of taking it for a crash.)

#include "ScratchFolder.h"
#include "dcl/Dcl.h"
#include "zoldbio.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    quav::fuzz::ScratchFolder();
    // Should a file still get gigabytes written, a write past this limit
    // fails like a full disk instead of filling it.
    struct rlimit limit = {64u << 20, 64u << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    namespace fs = std::filesystem;
    const std::string folder = quav::fuzz::ScratchFolder();
    const std::string zol = folder + "/in.zol";
    const std::string header = folder + "/header";
    const std::string dataFile = folder + "/data";
    quav::fuzz::WriteBytes(zol, data, size);

    const int32_t rc = ZOLUNZIP(zol.c_str(), header.c_str(), dataFile.c_str());
    if (rc > 1)
        __builtin_trap();
    std::error_code ec;
    if (rc < 0) {
        if (fs::exists(header, ec) || fs::exists(dataFile, ec))
            __builtin_trap();
        return 0;
    }
    // What was unpacked came out of the file: the data from its stream, the
    // header from its master, slots and application data.
    if (fs::file_size(dataFile, ec) > dcl::maxExplodedSize(size) ||
        fs::file_size(header, ec) > 13824 + size)
        __builtin_trap();
    if (ZOLOPEN(header.c_str(), dataFile.c_str()) == 0) {
        int16_t channels = 0;
        ZOLGETMASTER(&channels, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        unsigned char record[362];
        float values[64];
        unsigned char status[64];
        for (int16_t c = 0; c < channels; ++c) {
            if (ZOLGETCHANNEL(c, record) == 0)
                ZOLGETDATA(c, 0, 64, values, status);
        }
        ZOLCLOSE();
    }
    // Nothing of this input stays for a run that is stopped before its end.
    fs::remove(header, ec);
    fs::remove(dataFile, ec);
    return 0;
}
