#pragma once

// Checks a window as a user sees it, at the size it is shown at: its title
// is not cut in its title bar and it lies within the screen's work area;
// every visible control is at least its minimum size hint and lies inside
// its parent and its window (or, in a part of the window that scrolls,
// inside what that part scrolls); no label, button, box, drop-down entry, cell,
// header or list entry text is elided or clipped (measured with the
// widget's own font metrics); every list and table can show at least two
// entries. The offscreen widget tests audit their windows in the fixed test
// font, the desktop tests in the desktop's own fonts.
//
// Each finding is one readable line that names the window, the widget (its
// object name, else its class and the nearest named parent) and what is
// wrong; no findings means everything fits.

#include <QString>

#include <string>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace quav::view {
class ScheduleWindow;
}

namespace quav::test {

using Findings = std::vector<std::string>;

// The controls of `window` (a top-level window, or a child window such as a
// schedule window inside the main window) and the drop-down lists of its
// combo boxes (each is opened, measured and closed again); `name` heads
// every finding.
Findings AuditLayout(QWidget &window, const QString &name);

// One list or table on its own, shown or not: at least two entries in view,
// every entry and heading whole, no horizontal scroll bar on a list.
Findings AuditItemView(QAbstractItemView &view, const QString &name);

// A schedule window's graph laid out for the window it is in: the page
// fills the client area, and the bands, the time axis and the scroll bar
// lie inside the window, the labels clear of the scroll bar.
Findings AuditScheduleWindow(view::ScheduleWindow &window, const QString &name);

// The findings as one text, a line each, for a test's failure message.
std::string Describe(const Findings &findings);

} // namespace quav::test
