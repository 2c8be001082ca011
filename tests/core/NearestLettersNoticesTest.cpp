// The notices of nearest letters: one for the same texts per kind of file.

#include "core/NearestLettersNotices.h"

#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

// A single notices object takes every row in turn, so what a row expects depends on the rows
// before it and their order matters. The last row repeats the first row's save and is shown again,
// because the fourth row saved other texts under .qdt in between.
TEST(NearestLettersNotices, TheSameTextsAreNamedOncePerKindOfFile)
{
    const std::vector<TextWrittenAs> lodz = {*WrittenAs("Line 1", "\xC5\x81\xC3\xB3"
                                                                  "d\xC5\xBA")};
    const std::vector<TextWrittenAs> other = {*WrittenAs("Line 2", "\xC5\x82")};
    const struct
    {
        const char *kind;
        const char *path;
        const std::vector<TextWrittenAs> *texts;
        bool shown;
    } saves[] = {
        {".qdt", "/a/stats.qdt", &lodz, true},
        {".qdt", "/b/stats.qsc_Events", &lodz, false}, // the same kind, whatever its name
        {".qin", "/a/plan.qin", &lodz, true},          // another kind of file
        {".qdt", "/a/stats.qdt", &other, true},
        {".qdt", "/a/stats.qdt", &lodz, true},
    };
    test::TestPlatform ui;
    NearestLettersNotices notices;
    for (const auto &save : saves) {
        SCOPED_TRACE(save.path);
        // prompts grows over the whole test, so each save is judged by its growth: one for a shown
        // notice, none for a silent one.
        const std::size_t before = ui.prompts.size();
        if (save.shown)
            ui.expectMessage(save.texts->front().what);
        notices.AfterSave(ui, save.kind, save.path, *save.texts);
        // Stops here on a wrong count, before back() could read an earlier row's prompt.
        ASSERT_EQ(ui.prompts.size(), before + (save.shown ? 1 : 0));
        if (save.shown) {
            EXPECT_EQ(ui.prompts.back().list.size(), 1u);
            EXPECT_EQ(ui.prompts.back().icon, platform::Icon::Information);
        }
    }
    // Nothing lost: nothing said.
    notices.AfterSave(ui, ".qdt", "/a/stats.qdt", {});
    EXPECT_TRUE(ui.allAnswered());
}

} // namespace
} // namespace quav
