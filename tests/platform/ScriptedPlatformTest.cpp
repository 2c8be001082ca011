/*
 * Checks a scripted user interface: a test queues answers, then calls the prompts, which take
 * those answers in the order queued. A prompt with no fitting answer reports through onFailure,
 * which two of the tests replace with a lambda that collects the reasons, so a surprise can be
 * counted. Prompts, beeps, sounds and progress calls are kept in public members that the tests
 * read back.
 */
#include "platform/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quav::platform::Answer;
using quav::platform::Buttons;
using quav::platform::Icon;
using quav::platform::ScriptedPlatform;

TEST(ScriptedPlatform, AnswersQueuedPromptsInOrderAndReportsSurprises)
{
    ScriptedPlatform ui;
    std::vector<std::string> failures;
    ui.onFailure = [&](const std::string &why) { failures.push_back(why); };

    // The first argument need only occur in the prompt's text: "shorten" is found inside the whole
    // question below.
    ui.expectMessage("shorten", Answer::No).expectInput("location", std::string("Ramstein"));
    EXPECT_EQ(ui.message("Do you want to shorten the schedule to 5 days?", "", Buttons::YesNo,
                         Icon::Question),
              Answer::No);
    EXPECT_EQ(ui.input("Enter a location name", "Location", ""),
              std::optional<std::string>("Ramstein"));
    EXPECT_TRUE(ui.allAnswered());
    EXPECT_TRUE(failures.empty());

    // Nothing queued: the prompt fails the test and is cancelled.
    EXPECT_EQ(ui.message("Surprise", "", Buttons::YesNoCancel, Icon::None), Answer::Cancel);
    ASSERT_EQ(failures.size(), 1u);

    // A queued answer of another kind is not consumed by the wrong prompt.
    ui.expectSaveFile("/tmp/x.qsc");
    EXPECT_FALSE(ui.openFile({}).accepted);
    // The count runs on: one failure from the surprise message, one from openFile.
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_EQ(ui.pending(), 1u);
    auto saved = ui.saveFile({});
    ASSERT_TRUE(saved.accepted);
    EXPECT_EQ(saved.paths.at(0), "/tmp/x.qsc");
}

// A message over a list is a message to the script: the expected words are
// looked for in its text and its list, and the list is recorded.
TEST(ScriptedPlatform, AMessageWithAListIsAMessageWithItsEntries)
{
    ScriptedPlatform ui;
    std::vector<std::string> failures;
    ui.onFailure = [&](const std::string &why) { failures.push_back(why); };
    // The expected words span the join: the text, a blank line, then the entries, with CR LF
    // between them.
    ui.expectMessage("holds:\r\n\r\nfirst\r\nsecond");
    ui.messageWithList("The file holds:", {"first", "second"}, "QUAV", Icon::Information);
    EXPECT_TRUE(failures.empty());
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].kind, ScriptedPlatform::Kind::Message);
    EXPECT_EQ(ui.prompts[0].list, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ui.prompts[0].icon, Icon::Information);

    // The one queued answer is used up by now, so even an empty list fails.
    ui.messageWithList("Nobody expects this", {}, "QUAV", Icon::None);
    EXPECT_EQ(failures.size(), 1u);
}

TEST(ScriptedPlatform, RecordsBeepsSoundsAndProgress)
{
    ScriptedPlatform ui;
    ui.beep();
    ui.beep();
    ui.playSound("/opt/quav/whoosh.wav");
    ui.progressShow("Calculating Model");
    ui.progressSet(50);
    ui.progressHide();
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(ui.sounds.size(), 1u);
    EXPECT_EQ(ui.progressCaptions.at(0), "Calculating Model");
    // Hiding the bar clears its visible flag but keeps the recorded values.
    EXPECT_EQ(ui.progressValues.at(0), 50);
    EXPECT_FALSE(ui.progressVisible);
}

TEST(ScriptedPlatform, InputHoldsNest)
{
    ScriptedPlatform ui;
    EXPECT_FALSE(ui.inputHeld());
    {
        const quav::platform::InputHold outer(ui);
        {
            const quav::platform::InputHold inner(ui);
            EXPECT_TRUE(ui.inputHeld());
        }
        // The inner hold's destructor has run here; a plain flag cleared by it would fail this
        // check.
        EXPECT_TRUE(ui.inputHeld()) << "an inner hold ended the outer one";
    }
    EXPECT_FALSE(ui.inputHeld());
}
