#pragma once

// The desktop clipboard as the program uses it: cleared, then given a plain
// text. The Qt side puts it on the system clipboard; tests record it.

#include <string>

namespace quav::platform {

class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const std::string &text) = 0;
    virtual std::string text() const = 0;
};

// A clipboard that keeps its text in memory: for tests and for runs without
// a desktop.
class MemoryClipboard : public Clipboard
{
public:
    void clear() override
    {
        m_text.clear();
        ++clears;
    }
    void setText(const std::string &text) override
    {
        m_text = text;
        ++writes;
    }
    std::string text() const override { return m_text; }

    int clears = 0;
    int writes = 0;

private:
    std::string m_text;
};

} // namespace quav::platform
