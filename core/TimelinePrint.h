#pragma once

// The mission timeline printout: a framed table of one schedule between two
// of its events (or from the first minute shown on the graph to the
// schedule's end), one row every 30 or 60 minutes, with the columns chosen
// in the set-up (core/TimelineStore.h), shaded bands, coloured effectiveness
// and light cells, numbered pages and a footer line on each page.

#include "platform/Platform.h"

namespace quav {

class Schedule;
class TimelineStore;

// The set-up dialog as the print command sees it: shown modally over the
// store; the store's Cancelled says how it was left.
class TimelineDialog
{
public:
    virtual ~TimelineDialog() = default;
    virtual void ShowModal(TimelineStore &store) = 0;
};

// The print command: prepares the set-up from the schedule (which needs two
// or more events), shows it, asks for a printer and prints each copy
// starting on a new page of one print job. A cancel in either dialog prints
// nothing and says nothing; a failure ends the job and is reported once.
void PrintTimeline(Schedule &doc, TimelineDialog &dialog);

// One copy on the job's pages, from its present page on, read from the
// schedule's own arrays and the store AppState::Timeline. The job is not
// finished here. Throws when drawing fails.
void PrintTL(Schedule &doc, platform::PrintJob &job);

// The credit at the end of every page's footer line.
extern const char *const TimelineCredit;

} // namespace quav
