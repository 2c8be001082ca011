// The help pages shipped in the program folder: every topic has its page,
// every link leads to a page that exists, and the pages say what the program
// does where they once promised otherwise.

#include "core/ProgramFolder.h"
#include "frame/HelpTopics.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

using namespace quav;
namespace fs = std::filesystem;

namespace {

std::string page(const std::string &name)
{
    return test::readFile(help::HelpFolder(ProgramFolder()) + "/" + name);
}

} // namespace

TEST(HelpPages, EveryTopicAndEveryLinkHasItsPage)
{
    const std::string folder = help::HelpFolder(ProgramFolder());
    for (int topic = 0; topic <= 30; ++topic)
        EXPECT_TRUE(fs::exists(help::TopicFile(ProgramFolder(), topic))) << topic;
    const std::regex link(R"(href="([^"#:]*)(#[^"]*)?")");
    int pages = 0;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        const std::string text = test::readFile(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (!target.empty()) {
                EXPECT_TRUE(fs::exists(fs::path(folder) / target))
                    << entry.path().filename() << " links to " << target;
            }
        }
    }
    EXPECT_GE(pages, 16);
}

TEST(HelpPages, PagesSayWhatTheProgramDoes)
{
    struct Case
    {
        const char *page;
        const char *text;
        bool present;
    };
    const Case cases[] = {
        // A new schedule has sleep only in the lead-in.
        {"getting-started.html", "fills the schedule with a regular baseline sleep", false},
        {"getting-started.html", "only in the three days before it", true},
        // The location dialog adds no place; only a converter file's
        // unknown code does.
        {"locations.html", "can add a new place", false},
        {"locations.html", "does not add places", true},
        // The interval file is never read back; a table is chosen by its
        // heading.
        {"interval-tables.html", "load them from one", false},
        {"interval-tables.html", "Click a table's heading row", true},
        // The rules the Auto Sleep question sends the user to.
        {"autosleep.html", "The rules, in the order they are applied", true},
        {"autosleep.html", "Forbidden zone", true},
        // The graph's keys are on the schedule window's page itself.
        {"schedule-window.html", "keys described on the window's own help", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(page(c.page).find(c.text) != std::string::npos, c.present)
            << c.page << ": " << c.text;

    const std::string keys = page("schedule-window.html");
    for (const char *key :
         {"Left, Right", "Ctrl+Left, Ctrl+Right", "H, Shift+H", "Page Down, Page Up", "Home, End",
          ">J<", "E, Shift+E", "Ctrl+E", "Alt+E", "Ctrl+Alt+E", "S, then Shift+S",
          "A, then Shift+A", "W, then Shift+W", "O, then Shift+O", "I, Shift+I", "Alt+L", "Alt+Z",
          "Ctrl+D", "Esc"})
        EXPECT_NE(keys.find(key), std::string::npos) << key;
}
