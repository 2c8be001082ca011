#pragma once

// Every schedule window sees the application's events before their
// receivers (a key before the focused control, a list's mouse release, a
// polish request) through one application event filter shared by all of
// them.
//
// Qt asks its application filters in the order of a list to which each new
// filter is added at the front, and walks that list by position. A filter
// installed while an event is being filtered moves the filters still to be
// asked down by one, so the filter just asked is asked once more: a window
// opened by a key (Ctrl+O on the graph) would run that key a second time.
// The shared filter is installed once, and asks each window that was open
// when the event came exactly once.

namespace quav::view {

class ScheduleWindow;

// Installs the shared filter unless it is installed already. The main window
// calls it as it is built, before any event can be filtered.
void WatchApplicationEvents();
// From now on the window's eventFilter sees the application's events, until
// the window, as it is destroyed, stops watching them.
void WatchApplicationEvents(ScheduleWindow &window);
void StopWatchingApplicationEvents(ScheduleWindow &window);

} // namespace quav::view
