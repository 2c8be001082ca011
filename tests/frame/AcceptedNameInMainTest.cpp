// A name accepted in Schedule Properties stays the schedule's name, whole,
// through the activations of its window and into its file: periods in the
// name ("St. Louis trip") or in the folders above it ("plans v1.2") cut
// nothing, and a name that ends in a schedule file's extension keeps it. The
// Save As dialog proposes that name. Once the schedule is saved under a file
// of another name, the next activation after a change names it after that
// file, less its extension only.

#include "frame/MainWindowFixture.h"

#include "core/Convert.h"
#include "core/PublicStuff.h"
#include "core/Utf8Text.h"
#include "files/BinaryScheduleFile.h"
#include "files/CheckScheduleFile.h"
#include "files/XmlScheduleReader.h"
#include "frame/ScheduleCommands.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>

#include <string>

namespace quav {
namespace {

using platform::ScriptedPlatform;

struct AcceptedName : MainWithStatisticsFixture
{
    void SetUp() override
    {
        MainWithStatisticsFixture::SetUp();
        // Schedule Properties among them, as the program installs them.
        ScheduleCommands::Install(*main);
    }
    // File > Open of `path`: the window it opened in.
    Schedule *open(const std::string &path)
    {
        ui.expectOpenFile({path});
        main->item("mOpen")->trigger();
        test::pump(50);
        const std::vector<Schedule *> docs = windows();
        for (Schedule *doc : docs)
            if (doc->FileSpec == path)
                return doc;
        ADD_FAILURE() << "not opened: " << path;
        return nullptr;
    }
    // Edit/View Schedule Properties on `doc`, OK with `name` typed as its name.
    void rename(Schedule *doc, const std::string &name)
    {
        backTo(doc);
        test::answerModal("cmdSchedOK", {{"SchedName", name.c_str()}});
        EXPECT_TRUE(main->actions().run("mEditSchedProperties"));
        test::pump(50);
    }
    // The name the file at `path` holds.
    std::string storedName(const std::string &path)
    {
        if (PublicStuff::FileType(path) == "qsc")
            return RTrim(files::LoadScheduleHeader(path).Name.text());
        files::XmlScheduleReader reader(app);
        EXPECT_TRUE(reader.ReadXMLSchedule(path)) << path;
        return reader.data().ScheduleName;
    }
    static std::string nameOf(const Schedule *doc) { return RTrim(doc->Header.Name.text()); }
};

TEST_F(AcceptedName, IsKeptWholeThroughActivationsAndSavedSoUntilAnotherFileNamesIt)
{
    // Two schedules saved once, copied into the folder of each case.
    Schedule *first = newSchedule("first", "2");
    ASSERT_NE(first, nullptr);
    const std::string aQsc = saveAs(first, "a.qsc");
    const std::string aQxm = saveAs(first, "a.qxm");
    Schedule *second = newSchedule("second", "2");
    ASSERT_NE(second, nullptr);
    const std::string bQsc = saveAs(second, "b.qsc");
    closeAll();

    const std::string fifty = "Crew v2.1 rotation Z\xC3\xBCrich to St. Gallen, weeks 1-2";
    ASSERT_EQ(CharacterCount(fifty), 50u);
    const struct
    {
        const char *folder;
        const std::string &file; // the schedule renamed, as opened
        std::string name;        // typed in Schedule Properties
    } cases[] = {
        {"plans", aQsc, "St. Louis trip"},
        {"plans", aQxm, "Crew v2.1 rotation"},
        {"plans", aQsc, fifty},
        {"plans v1.2", aQsc, "Crew"},
        {"plans v1.2", aQxm, "St. Louis trip"},
        {"plans v1.2", aQsc, "week.qsc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.name);
        const std::string folder = dir.file(c.folder);
        fs::create_directories(folder);
        const std::string aPath = folder + "/" + PublicStuff::FileNamePart(c.file);
        const std::string bPath = folder + "/b.qsc";
        fs::copy_file(c.file, aPath, fs::copy_options::overwrite_existing);
        fs::copy_file(bQsc, bPath, fs::copy_options::overwrite_existing);
        Schedule *a = open(aPath);
        Schedule *b = open(bPath);
        ASSERT_TRUE(a && b);

        // The steps of a planner: rename a, Window > b, Window > a, Ctrl+S.
        rename(a, c.name);
        ASSERT_EQ(nameOf(a), c.name) << "the properties took the name";
        backTo(b);
        backTo(a);
        EXPECT_EQ(nameOf(a), c.name);
        EXPECT_EQ(a->SchedName, c.name);
        ui.expectFileCancel(ScriptedPlatform::Kind::SaveFile);
        main->item("mSaveAs")->trigger();
        ASSERT_FALSE(ui.prompts.empty());
        EXPECT_EQ(ui.prompts.back().request.fileName, c.name) << "Save As proposes the name";
        main->item("mSave")->trigger();
        EXPECT_FALSE(a->SchChanged);
        EXPECT_EQ(a->FileSpec, aPath) << "saved to its file";
        EXPECT_EQ(storedName(aPath), c.name);
        backTo(b);
        backTo(a);
        EXPECT_EQ(nameOf(a), c.name) << "an activation without a change renames nothing";

        // Saved as another file, the schedule is named after that file once
        // it has changed, periods and all but its extension.
        const std::string other = folder + "/Trip v2.5.qxm";
        ui.expectSaveFile(other);
        main->item("mSaveAs")->trigger();
        EXPECT_EQ(nameOf(a), "Trip v2.5.qxm");
        nap(a, 13, 15);
        backTo(b);
        backTo(a);
        EXPECT_EQ(nameOf(a), "Trip v2.5");
        main->item("mSave")->trigger();
        EXPECT_EQ(storedName(other), "Trip v2.5");

        closeAll();
        ASSERT_TRUE(ui.allAnswered());
    }
}

} // namespace
} // namespace quav
