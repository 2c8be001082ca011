#pragma once

// Checks a window as a user sees it, at the size it is shown at: its title
// is not cut in its title bar; every visible control is at least its
// minimum size hint and lies inside its parent and its window; no label,
// button, box, cell, header or list entry text is cut (measured with the
// widget's own font metrics); every list can show at least two entries.
// Each finding is one readable line that names the window, the widget (its
// object name, else its class and the nearest named parent) and what is
// wrong.

#include <QString>

#include <string>
#include <vector>

class QWidget;
class QComboBox;

namespace quav::view {
class ScheduleWindow;
}

namespace quav::desktop {

using Findings = std::vector<std::string>;

// The controls of `window` (a top-level window, or a child window such as a
// schedule window inside the main window); `name` heads every finding.
Findings AuditLayout(QWidget &window, const QString &name);

// The entries of a combo box's drop-down list as it opens: the popup is
// shown, measured and closed again.
Findings AuditComboPopup(QComboBox &combo, const QString &name);

// A schedule window's graph laid out for the window it is in: the page
// fills the client area, and the bands, the time axis and the scroll bar
// lie inside the window, the labels clear of the scroll bar.
Findings AuditScheduleWindow(view::ScheduleWindow &window, const QString &name);

// The findings as one text, a line each.
std::string Describe(const Findings &findings);

} // namespace quav::desktop
