#pragma once

// The system clipboard through Qt.

#include "platform/Clipboard.h"

namespace quav::platform {

class QtClipboard : public Clipboard
{
public:
    void clear() override;
    void setText(const std::string &text) override;
    std::string text() const override;
};

} // namespace quav::platform
