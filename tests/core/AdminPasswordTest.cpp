// The administrator password record: its Argon2id form, matching without
// regard to letter case, refusal of damaged and old records, and the record
// file with the command that writes it.

#include "core/AdminPassword.h"
#include "core/AppState.h"
#include "support/core/TestDevice.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quav {
namespace {

using namespace AdminPassword;

TEST(AdminPassword, RecordIsArgon2idAndMatchesIgnoringLetterCase)
{
    const std::string record = MakeRecord("Tower-7 Bravo", MinimumCost);
    EXPECT_EQ(record.rfind("$argon2id$v=19$m=8,t=1,p=1$", 0), 0u) << record;
    EXPECT_TRUE(IsRecord(record));
    EXPECT_EQ(record.find("Tower"), std::string::npos);
    EXPECT_EQ(record.find("tower"), std::string::npos);
    struct Case
    {
        const char *entered;
        bool ok;
    };
    const Case cases[] = {
        {"Tower-7 Bravo", true},   {"TOWER-7 BRAVO", true}, {"tower-7 bravo", true},
        {"Tower-7 Bravo ", false}, {"Tower-7Bravo", false}, {"", false},
        {"Tower-8 Bravo", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Matches(record, c.entered), c.ok) << "'" << c.entered << "'";

    // Two records of one password differ by their salt.
    EXPECT_NE(MakeRecord("same", MinimumCost), MakeRecord("same", MinimumCost));
    // The default cost is the library's interactive level: 64 MiB, 2 passes.
    EXPECT_EQ(MakeRecord("x").rfind("$argon2id$v=19$m=65536,t=2,p=1$", 0), 0u);
}

TEST(AdminPassword, DamagedOrOldRecordsMatchNothing)
{
    const std::string good = MakeRecord("secret", MinimumCost);
    ASSERT_TRUE(Matches(good, "SECRET"));
    const std::string tail = good.substr(good.find("$", 20)); // "$<salt>$<hash>"
    std::string flipped = good;
    flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "",
        "secret",
        // the earlier PBKDF2 form
        "pbkdf2-sha256$10$30313233343536373839616263646566$"
        "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43",
        "$argon2i$v=19$m=8,t=1,p=1" + tail,
        "$argon2id$v=19$m=8,t=1,p=1",
        "$argon2id$v=19$m=8,t=0,p=1" + tail,
        // cost beyond what a lock dialog may spend
        "$argon2id$v=19$m=4194304,t=1,p=1" + tail,
        "$argon2id$v=19$m=8,t=100000,p=1" + tail,
        "$argon2id$v=19$m=99999999999999999999,t=1,p=1" + tail,
        "$argon2id$v=19$m=8,t=1,p=1$$" + tail.substr(tail.rfind('$') + 1),
        "$argon2id$v=19$m=8,t=1,p=1" + tail + " ",
        flipped,
    };
    for (const std::string &c : cases) {
        if (c != flipped) {
            EXPECT_FALSE(IsRecord(c)) << c;
        }
        EXPECT_FALSE(Matches(c, "secret")) << c;
        EXPECT_FALSE(Matches(c, "")) << c;
    }
}

TEST(AdminPassword, ConfiguredRecordFromSettingOrProgramFolder)
{
    test::TempDir dir;
    test::TestPlatform ui;
    AppState app{ui};
    app.programFolder = dir.str();
    EXPECT_EQ(ConfiguredRecord(app), "");

    const std::string fileRecord = MakeRecord("from file", MinimumCost);
    std::string error;
    ASSERT_TRUE(WriteRecordFile(dir.file(FileName), fileRecord, error)) << error;
    EXPECT_EQ(ConfiguredRecord(app), fileRecord);

    const std::string settingRecord = MakeRecord("from setting", MinimumCost);
    app.AdminPasswordHash = settingRecord;
    EXPECT_EQ(ConfiguredRecord(app), settingRecord);

    // A file without a record counts as no password.
    app.AdminPasswordHash.clear();
    test::writeFile(dir.file(FileName), "letmein\r\n");
    EXPECT_EQ(ConfiguredRecord(app), "");

    // A folder that cannot be written keeps the old file.
    EXPECT_FALSE(WriteRecordFile(dir.file("missing/" + std::string(FileName)), fileRecord, error));
    EXPECT_FALSE(error.empty());
}

// The record file is read when a protected command runs: what stands in its
// place and is no short regular file is no record, and is not waited on.
TEST(AdminPassword, OnlyAShortRegularFileHoldsTheRecord)
{
    test::TempDir dir;
    const std::string record = MakeRecord("harbour", MinimumCost);
    const std::string device = test::MakeTestDevice(dir.str());
    const struct
    {
        const char *name;
        std::function<void(const std::string &)> make;
        bool holdsRecord;
    } cases[] = {
        {"a record line and more",
         [&](const std::string &p) { test::writeFile(p, record + "\r\nnotes\r\n"); }, true},
        {"a named pipe", [](const std::string &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         false},
        {"a link to a device",
         [&](const std::string &p) { std::filesystem::create_symlink(device, p); }, false},
        {"a record in a large file",
         [&](const std::string &p) { test::writeFile(p, record + std::string(100000, '\n')); },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name).substr(2) + ".record");
        c.make(path);
        auto read = std::async(std::launch::async, [&] { return ReadRecordFile(path); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let the waiting read go before failing.
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            ADD_FAILURE() << "the read waited on " << c.name;
        }
        EXPECT_EQ(read.get(), c.holdsRecord ? record : "");
    }
}

TEST(AdminPassword, SetPasswordCommand)
{
    struct Case
    {
        const char *input;
        int exitCode;
        const char *errorPart;
    };
    const Case cases[] = {
        {"Harbour 9\nHarbour 9\n", 0, ""},       {"Harbour 9\r\nHarbour 9\r\n", 0, ""},
        {"Harbour 9\nharbour 9\n", 2, "differ"}, {"\n\n", 2, "empty"},
        {"only once\n", 2, "No password"},
    };
    for (const Case &c : cases) {
        test::TempDir dir;
        std::istringstream in(c.input);
        std::ostringstream out, err;
        EXPECT_EQ(SetPasswordCommand(dir.str(), in, out, err, MinimumCost), c.exitCode) << c.input;
        EXPECT_NE(err.str().find(c.errorPart), std::string::npos) << err.str();
        const std::string record = ReadRecordFile(dir.file(FileName));
        if (c.exitCode == 0) {
            EXPECT_TRUE(Matches(record, "HARBOUR 9"));
            EXPECT_EQ(out.str().find("Harbour"), std::string::npos) << "never echoed";
        } else {
            EXPECT_EQ(record, "");
        }
    }
}

// The record is a credential: its file is readable by its owner only, also
// where the umask would let everyone read a new file and where an older
// record file was readable by all.
TEST(AdminPassword, RecordFileIsReadableByItsOwnerOnly)
{
    const auto modeOf = [](const std::string &path) {
        struct stat st
        {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    };
    const mode_t oldMask = ::umask(0);
    for (const bool olderFile : {false, true}) {
        SCOPED_TRACE(olderFile ? "replacing a file readable by all" : "a new file");
        test::TempDir dir;
        const std::string path = dir.file(FileName);
        if (olderFile) {
            test::writeFile(path, "old\n");
            ::chmod(path.c_str(), 0644);
        }
        std::istringstream in("Harbour 9\nHarbour 9\n");
        std::ostringstream out, err;
        EXPECT_EQ(SetPasswordCommand(dir.str(), in, out, err, MinimumCost), 0) << err.str();
        EXPECT_EQ(modeOf(path), 0600u);
    }
    ::umask(oldMask);
}

} // namespace
} // namespace quav
