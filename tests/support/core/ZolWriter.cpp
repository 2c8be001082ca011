/*
 * Looks up zoldbio's writing functions once, then calls them in a fixed order to turn a Recording
 * into a packed file: make and open a header and data pair, add channels with their samples, add
 * application data, close, pack. A failed library call ends writeZol by a fatal assertion, which
 * does not by itself stop the calling test.
 */
#include "support/core/ZolWriter.h"

#include "core/ProgramFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace quav::test {

namespace {

// The writing side of zoldbio.
struct Writer
{
    int32_t (*ZOLMAKE)(const char *, const char *, const char *, int32_t, int32_t, const char *,
                       const char *);
    int32_t (*ZOLOPEN)(const char *, const char *);
    int32_t (*ZOLCLOSE)();
    int32_t (*ZOLADDCHANNEL)(void *);
    int32_t (*ZOLPUTDATA)(int16_t, int32_t, int32_t, const void *, const void *);
    int32_t (*ZOLADDAPPDATA)(int16_t, const void *, int32_t);
    int32_t (*ZOLZIP)(const char *, const char *, const char *);
    bool complete = false;
};

const Writer &writer()
{
    // Runs on the first call and is kept for the process, a failed load included. The library is
    // never closed, so the function pointers stay valid.
    static Writer w = [] {
        Writer x{};
        void *bio = dlopen((ProgramFolder() + "/libzoldbio.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!bio)
            return x;
        x.ZOLMAKE = reinterpret_cast<decltype(x.ZOLMAKE)>(dlsym(bio, "ZOLMAKE"));
        x.ZOLOPEN = reinterpret_cast<decltype(x.ZOLOPEN)>(dlsym(bio, "ZOLOPEN"));
        x.ZOLCLOSE = reinterpret_cast<decltype(x.ZOLCLOSE)>(dlsym(bio, "ZOLCLOSE"));
        x.ZOLADDCHANNEL = reinterpret_cast<decltype(x.ZOLADDCHANNEL)>(dlsym(bio, "ZOLADDCHANNEL"));
        x.ZOLPUTDATA = reinterpret_cast<decltype(x.ZOLPUTDATA)>(dlsym(bio, "ZOLPUTDATA"));
        x.ZOLADDAPPDATA = reinterpret_cast<decltype(x.ZOLADDAPPDATA)>(dlsym(bio, "ZOLADDAPPDATA"));
        x.ZOLZIP = reinterpret_cast<decltype(x.ZOLZIP)>(dlsym(bio, "ZOLZIP"));
        x.complete = x.ZOLMAKE && x.ZOLOPEN && x.ZOLCLOSE && x.ZOLADDCHANNEL && x.ZOLPUTDATA &&
                     x.ZOLADDAPPDATA && x.ZOLZIP;
        return x;
    }();
    return w;
}

} // namespace

void writeZol(const TempDir &dir, const std::string &path, const Recording &r)
{
    const Writer &z = writer();
    ASSERT_TRUE(z.complete) << "libzoldbio.so cannot be loaded from the program folder";
    const std::string h = dir.file("w.hdr");
    const std::string d = dir.file("w.dat");
    ASSERT_EQ(
        z.ZOLMAKE(h.c_str(), d.c_str(), "info", r.startSeconds, r.lengthSeconds, "id", "test"), 0);
    ASSERT_EQ(z.ZOLOPEN(h.c_str(), d.c_str()), 0);
    for (const Channel &c : r.channels) {
        // The zeroed block also ends the name, which is copied without its terminator. A name must
        // end before offset 244, where the storage value is written over it.
        unsigned char record[362] = {};
        std::memcpy(record, c.name.c_str(), c.name.size());
        const int16_t storage = 2;
        std::memcpy(record + 244, &storage, 2);
        std::memcpy(record + 248, &c.epochSeconds, 4);
        const int32_t index = z.ZOLADDCHANNEL(record);
        ASSERT_GE(index, 0) << c.name;
        if (!c.values.empty()) {
            // One status byte goes with each value: three values write samples 0 to 2 and leave
            // the later ones untouched.
            std::vector<unsigned char> status(c.values.size(), 1);
            ASSERT_EQ(z.ZOLPUTDATA(static_cast<int16_t>(index), 0,
                                   static_cast<int32_t>(c.values.size()), c.values.data(),
                                   status.data()),
                      0);
        }
    }
    if (r.withAppData) {
        ASSERT_EQ(z.ZOLADDAPPDATA(95, r.appData.data(), static_cast<int32_t>(r.appData.size())), 0);
    }
    ASSERT_EQ(z.ZOLCLOSE(), 0);
    // Appended between ZOLCLOSE and ZOLZIP: the library has finished writing the data file, and
    // the packed file still takes in the extra bytes.
    if (r.extraDataBytes > 0) {
        std::ofstream out(d, std::ios::binary | std::ios::app);
        const std::string extra(r.extraDataBytes, '\x01');
        out.write(extra.data(), static_cast<std::streamsize>(extra.size()));
    }
    ASSERT_EQ(z.ZOLZIP(path.c_str(), h.c_str(), d.c_str()), 0);
    // The working names are fixed, so each call clears them for the next; after a failed assertion
    // they stay until the TempDir goes.
    std::filesystem::remove(h);
    std::filesystem::remove(d);
}

} // namespace quav::test
