#pragma once

// A list or grid that asks for the size its window works out for it, not
// its own guess: the window then takes the size its contents want, as far
// as the screen allows (platform/qt/ScreenFit.h), and the view scrolls
// the rest.

#include <QSize>

namespace quav::platform {

template <class View> class WantedSize : public View
{
public:
    using View::View;

    // An invalid size asks for what the view would ask for by itself.
    void setWanted(QSize size)
    {
        m_wanted = size;
        this->updateGeometry();
    }
    QSize sizeHint() const override { return m_wanted.isValid() ? m_wanted : View::sizeHint(); }

private:
    QSize m_wanted;
};

} // namespace quav::platform
