// libFuzzer target: ZOLUNZIP on any file must end with a result code, within
// bounds and without hanging; a pair it unpacked must open or be refused.

#include "zoldbio.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char pattern[] = "/tmp/quav-zolfuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    folder = pattern;
    // A hostile file can ask for gigabytes of zero samples; a write past this
    // limit fails like a full disk instead of filling it (the fuzz run passes
    // -handle_xfsz=0 so that libFuzzer leaves the signal ignored).
    struct rlimit limit = {64u << 20, 64u << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    std::atexit([] {
        std::remove((folder + "/in.zol").c_str());
        std::remove((folder + "/header").c_str());
        std::remove((folder + "/data").c_str());
        rmdir(folder.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string zol = folder + "/in.zol";
    const std::string header = folder + "/header";
    const std::string dataFile = folder + "/data";
    std::FILE *f = std::fopen(zol.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    const int32_t rc = ZOLUNZIP(zol.c_str(), header.c_str(), dataFile.c_str());
    if (rc >= 0) {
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
    }
    if (rc > 1)
        __builtin_trap();
    return 0;
}
