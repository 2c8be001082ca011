#pragma once

// A scripted platform whose surprises fail the running test, plus a fresh
// application state built on it.

#include "core/AppState.h"
#include "core/Utf8Text.h"
#include "platform/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quav::test {

class TestPlatform : public platform::ScriptedPlatform
{
public:
    TestPlatform()
    {
        onFailure = [](const std::string &why) { ADD_FAILURE() << why; };
    }
    ~TestPlatform() override
    {
        EXPECT_TRUE(allAnswered()) << pending() << " queued answer(s) never asked for";
    }
    // What the user reads is text: a message holding bytes that are not
    // UTF-8 (a file name put in as it is) would show U+FFFD in their place.
    platform::Answer message(const std::string &text, const std::string &title,
                             platform::Buttons buttons, platform::Icon icon) override
    {
        EXPECT_TRUE(WellFormedUtf8(text) && WellFormedUtf8(title))
            << "a message that is not UTF-8: " << text;
        return ScriptedPlatform::message(text, title, buttons, icon);
    }
};

// A temporary folder removed at the end of the test.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path &path() const { return m_path; }
    std::string str() const { return m_path.string(); }
    std::string file(const std::string &name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Reads and writes whole files as bytes.
std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &bytes);

} // namespace quav::test
