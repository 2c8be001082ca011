#pragma once

// The system clipboard through Qt: text as plain text, pictures drawn at
// screen resolution into an image.

#include "platform/Clipboard.h"

namespace quav::platform {

class QtClipboard : public Clipboard
{
public:
    void setText(const std::string &text) override;
    void setImage(double widthTwips, double heightTwips,
                  const std::function<void(Canvas &)> &paint) override;
};

} // namespace quav::platform
