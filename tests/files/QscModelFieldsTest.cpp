// The fourteen model parameters of a .qsc header, each at its own byte
// offset: read from a file laid out by hand, written by the writer to the
// same offsets, and kept through Save As and a fresh open. Every parameter
// gets a different value, so two fields that trade places are seen.

#include "core/Convert.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/BinaryScheduleFile.h"
#include "files/QscFixture.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace quav;
using quav::test::headerImage;
using quav::test::Image;
using quav::test::readFile;
using quav::test::statusAt;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::writeFile;

namespace {

// One row of the table that drives both tests below. Exactly one of the two member pointers is
// set: `s` when isShort is true, `f` otherwise. A row with the wrong flag would go through a null
// member pointer.
struct Field
{
    const char *name;
    std::size_t offset;
    bool isShort; // int16, else float32
    // Holds the short parameters as well. A float represents each int16 exactly, so comparing 2700
    // or 4 with == is sound. The float parameters also compare exactly, because they are copied
    // bit for bit and no arithmetic touches them.
    float value;
    float ModelParameterSet::*f;
    std::int16_t ModelParameterSet::*s;
};

// Offsets from the documented header layout; values all different.
const Field Fields[] = {
    {"P24", 192, false, 19.5f, &ModelParameterSet::P24, nullptr},
    {"P12", 196, false, 2.75f, &ModelParameterSet::P12, nullptr},
    {"Beta", 200, false, 0.625f, &ModelParameterSet::Beta, nullptr},
    {"Mesor", 204, false, 1.25f, &ModelParameterSet::Mesor, nullptr},
    {"sAmp", 208, false, 0.375f, &ModelParameterSet::sAmp, nullptr},
    {"sMax", 212, false, 4.5f, &ModelParameterSet::sMax, nullptr},
    {"pAmpA", 216, false, 6.5f, &ModelParameterSet::pAmpA, nullptr},
    {"pAmpB", 220, false, 8.25f, &ModelParameterSet::pAmpB, nullptr},
    {"Rc", 224, true, 2700, nullptr, &ModelParameterSet::Rc},
    {"fAmp", 226, false, -0.0031f, &ModelParameterSet::fAmp, nullptr},
    {"iTC", 230, false, 0.0625f, &ModelParameterSet::iTC, nullptr},
    {"iMax", 234, false, 5.5f, &ModelParameterSet::iMax, nullptr},
    {"K", 238, false, 0.4375f, &ModelParameterSet::K, nullptr},
    {"RA", 242, true, 4, nullptr, &ModelParameterSet::RA},
};

// Tests isShort before it touches a pointer, since the other one in the row is null.
float valueIn(const ModelParameterSet &m, const Field &f)
{
    return f.isShort ? static_cast<float>(m.*(f.s)) : m.*(f.f);
}

float valueAt(const std::string &bytes, const Field &f)
{
    // The fields are packed, so a four-byte value may start at an offset such as 226, which is not
    // a multiple of four. Copying the bytes avoids a misaligned read.
    if (f.isShort) {
        std::int16_t v;
        std::memcpy(&v, bytes.data() + f.offset, 2);
        return v;
    }
    float v;
    std::memcpy(&v, bytes.data() + f.offset, 4);
    return v;
}

// One day plus three lead-in days makes 4 * 1440 = 5760 status words, so the image is 244 + 11520
// = 11764 bytes. The table's values replace the model values headerImage put in, so a parameter
// taken from those would show up.
Image knownImage()
{
    Image im = headerImage(1, -6, 0, 244 + 2 * 5760);
    for (const Field &f : Fields) {
        if (f.isShort)
            im.i16(f.offset, static_cast<std::int16_t>(f.value));
        else
            im.f32(f.offset, f.value);
    }
    for (int m = 1; m <= 600; ++m)
        im.i16(statusAt + 2 * (m - 1), 1);
    return im;
}

} // namespace

TEST(QscModelFields, EachParameterIsReadAndWrittenAtItsOffset)
{
    const Image im = knownImage();
    const files::QscContents c = files::DecodeScheduleFile(im.b);
    for (const Field &f : Fields)
        EXPECT_EQ(valueIn(c.Header.Model, f), f.value) << f.name << " read";

    // The decoded status words count from 0 and the array given to the writer counts from 1, hence
    // the shift by one in the loop.
    VbArray<std::int16_t> status(1, 5760);
    for (int m = 1; m <= 5760; ++m)
        status[m] = c.Status[m - 1];
    const std::string out = files::EncodeScheduleFile(c.Header, status, {});
    // Stops here on a short result, since valueAt does not check its range.
    ASSERT_EQ(out.size(), im.b.size());
    for (const Field &f : Fields)
        EXPECT_EQ(valueAt(out, f), f.value) << f.name << " written";
}

TEST(QscModelFields, SaveAsQscThenOpenKeepsEveryParameter)
{
    TestPlatform ui;
    AppState app{ui};
    app.programFolder = ProgramFolder();
    app.ModelParams.SetupTextBoxes();
    TempDir dir;
    writeFile(dir.file("known.qsc"), knownImage().b);

    Schedule s(app);
    ASSERT_EQ(s.ReadScheduleFile(dir.file("known.qsc")), 5760);
    ui.expectSaveFile(dir.file("copy.qsc"));
    ASSERT_TRUE(s.SaveAs());

    const std::string saved = readFile(dir.file("copy.qsc"));
    // The last parameter, RA, takes bytes 242 and 243, so 244 bytes are enough for each valueAt
    // below.
    ASSERT_GE(saved.size(), 244u);
    Schedule reopened(app);
    ASSERT_EQ(reopened.ReadScheduleFile(dir.file("copy.qsc")), 5760);
    for (const Field &f : Fields) {
        EXPECT_EQ(valueAt(saved, f), f.value) << f.name << " in the saved file";
        EXPECT_EQ(valueIn(reopened.Header.Model, f), f.value) << f.name << " reopened";
    }
}
