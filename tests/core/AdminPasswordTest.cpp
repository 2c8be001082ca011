// The administrator password record: the hash functions against published
// test vectors, matching without regard to letter case, refusal of damaged
// records, and the record file with the command that writes it.

#include "core/AdminPassword.h"
#include "core/AppState.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace quav {
namespace {

using namespace AdminPassword;

TEST(AdminPassword, HashesMatchPublishedVectors)
{
    // FIPS 180-2 examples, RFC 4231 case 2, RFC 7914 section 11.
    EXPECT_EQ(ToHex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ToHex(Sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(ToHex(Sha256(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(ToHex(Pbkdf2Sha256("passwd", "salt", 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_EQ(ToHex(Pbkdf2Sha256("password", "salt", 2, 32)),
              "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
}

TEST(AdminPassword, MatchesIgnoringLetterCase)
{
    const std::string record = MakeRecord("Tower-7 Bravo", 100);
    EXPECT_TRUE(IsRecord(record));
    EXPECT_EQ(record.find("Tower"), std::string::npos);
    EXPECT_EQ(record.find("tower"), std::string::npos);
    struct Case
    {
        const char *entered;
        bool ok;
    };
    const Case cases[] = {
        {"Tower-7 Bravo", true}, {"TOWER-7 BRAVO", true}, {"tower-7 bravo", true},
        {"Tower-7 Bravo ", false}, {"Tower-7Bravo", false}, {"", false}, {"Tower-8 Bravo", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Matches(record, c.entered), c.ok) << "'" << c.entered << "'";

    // Two records of one password differ by their salt.
    EXPECT_NE(MakeRecord("same", 10), MakeRecord("same", 10));
}

TEST(AdminPassword, DamagedRecordsMatchNothing)
{
    const std::string good = MakeRecord("secret", "0123456789abcdef", 10);
    ASSERT_TRUE(Matches(good, "SECRET"));
    const std::string hash = good.substr(good.rfind('$') + 1);
    const std::string cases[] = {
        "",
        "secret",
        "pbkdf2-sha256$10$30313233343536373839616263646566",
        "pbkdf2-sha1$10$30313233343536373839616263646566$" + hash,
        "pbkdf2-sha256$0$30313233343536373839616263646566$" + hash,
        "pbkdf2-sha256$99999999$30313233343536373839616263646566$" + hash,
        "pbkdf2-sha256$-1$30313233343536373839616263646566$" + hash,
        "pbkdf2-sha256$10$3031323x343536373839616263646566$" + hash,
        "pbkdf2-sha256$10$30313233343536373839616263646566$" + hash.substr(2),
        "pbkdf2-sha256$10$$" + hash,
    };
    for (const std::string &c : cases) {
        EXPECT_FALSE(IsRecord(c)) << c;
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

    const std::string fileRecord = MakeRecord("from file", 10);
    std::string error;
    ASSERT_TRUE(WriteRecordFile(dir.file(FileName), fileRecord, error)) << error;
    EXPECT_EQ(ConfiguredRecord(app), fileRecord);

    const std::string settingRecord = MakeRecord("from setting", 10);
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

TEST(AdminPassword, SetPasswordCommand)
{
    struct Case
    {
        const char *input;
        int exitCode;
        const char *errorPart;
    };
    const Case cases[] = {
        {"Harbour 9\nHarbour 9\n", 0, ""},
        {"Harbour 9\r\nHarbour 9\r\n", 0, ""},
        {"Harbour 9\nharbour 9\n", 2, "differ"},
        {"\n\n", 2, "empty"},
        {"only once\n", 2, "No password"},
    };
    for (const Case &c : cases) {
        test::TempDir dir;
        std::istringstream in(c.input);
        std::ostringstream out, err;
        EXPECT_EQ(SetPasswordCommand(dir.str(), in, out, err, 50), c.exitCode) << c.input;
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

} // namespace
} // namespace quav
