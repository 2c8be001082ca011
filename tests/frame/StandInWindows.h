#pragma once

// Schedule windows for main-window tests that need only a document per
// window: W is a QWidget with a public `doc` member, built from AppState.

#include "core/AppState.h"
#include "core/Schedule.h"
#include "frame/ScheduleWindows.h"

#include <QWidget>

#include <memory>

namespace quav::test {

template <typename W> class StandInWindows final : public ScheduleWindows
{
public:
    explicit StandInWindows(AppState &app) : m_app(app) {}
    QWidget *create(Main &) override { return new W(m_app); }
    Schedule *document(QWidget *w) override
    {
        auto *s = dynamic_cast<W *>(w);
        return s ? &s->doc : nullptr;
    }
    void hideDashboard(QWidget *) override {}
    bool sleeping(QWidget *w) override
    {
        Schedule *d = document(w);
        return d && d->view().Sleeping();
    }
    bool working(QWidget *w) override
    {
        Schedule *d = document(w);
        return d && d->view().Working();
    }
    int tableRowMinutes(QWidget *) override { return 1; }
    void setTableRowMinutes(QWidget *, int) override {}

private:
    AppState &m_app;
};

template <typename W> std::unique_ptr<ScheduleWindows> standIns(AppState &app)
{
    return std::make_unique<StandInWindows<W>>(app);
}

} // namespace quav::test
