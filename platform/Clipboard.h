#pragma once

// The desktop clipboard: plain text and pictures. Pictures are drawn on a
// canvas of the given size (twips) by the caller's paint function. The Qt
// side puts them on the system clipboard; RecordingClipboard keeps them for
// tests.

#include "platform/Canvas.h"
#include "platform/RecordingCanvas.h"

#include <functional>
#include <memory>
#include <string>

namespace quav::platform {

class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // Clears the clipboard and places the text on it.
    virtual void setText(const std::string &text) = 0;
    // Clears the clipboard and places a picture on it.
    virtual void setImage(double widthTwips, double heightTwips,
                          const std::function<void(Canvas &)> &paint) = 0;
};

class RecordingClipboard : public Clipboard
{
public:
    void setText(const std::string &t) override
    {
        text = t;
        image.reset();
        ++writes;
    }
    void setImage(double widthTwips, double heightTwips,
                  const std::function<void(Canvas &)> &paint) override
    {
        text.clear();
        image = std::make_unique<RecordingCanvas>(widthTwips, heightTwips);
        paint(*image);
        ++writes;
    }

    std::string text;
    std::unique_ptr<RecordingCanvas> image;
    int writes = 0;
};

} // namespace quav::platform
