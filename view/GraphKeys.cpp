// The schedule window's keys: the window sees every key before the focused
// control (and never swallows it); in the graph view the key map moves the
// shared cursor, pages, jumps by hours and events, edits events, sets the
// statistics interval and the time base, and reaches the main window's
// commands; in the table view every key but Alt+Z goes to the table.

#include "view/ScheduleWindow.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/FrameHost.h"
#include "view/EventPanel.h"
#include "view/GraphKeyMap.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace quav::view {

bool ScheduleWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::PolishRequest)
        return polishedWhenShown(watched);
    if (type == QEvent::MouseButtonRelease)
        return ListMouseUp(watched, event) || QWidget::eventFilter(watched, event);
    if (type == QEvent::KeyRelease) {
        m_keySeen = nullptr;
        return QWidget::eventFilter(watched, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != this && !isAncestorOf(w)))
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int code = KeyCodeOf(key->key());
    const int shift = ShiftStateOf(key->modifiers());
    if (type == QEvent::ShortcutOverride) {
        // A row of the map wins over the main window's shortcut or mnemonic,
        // so the key comes as a key press and runs once, here.
        if (code && GraphKeyHasRow(code, shift, m_tableView))
            event->accept();
        return false;
    }
    // A key the focused control ignores travels up through its parents;
    // it is handled at its first stop only. The same event object at the
    // same receiver is a new key (a modifier's own press comes first, and
    // may share the address and time stamp).
    auto *seenAt = static_cast<QWidget *>(m_keySeenAt.data());
    if (key == m_keySeen && key->timestamp() == m_keySeenStamp && seenAt && w != seenAt &&
        w->isAncestorOf(seenAt))
        return false;
    m_keySeen = key;
    m_keySeenStamp = key->timestamp();
    m_keySeenAt = w;
    if (code) {
        // The key's own handling may let pending window events run (a
        // redraw, a message box, a dialog): the key's release and other
        // keys pass through here meanwhile and overwrite what was seen.
        // The parents still to come must know this key again, or it would
        // run once more at the next stop.
        const quint64 stamp = m_keySeenStamp;
        QPointer<QObject> at(w);
        QPointer<ScheduleWindow> self(this);
        KeyDown(code, shift);
        if (self) {
            m_keySeen = key;
            m_keySeenStamp = stamp;
            m_keySeenAt = at;
        }
    }
    return false;
}

void ScheduleWindow::KeyDown(int code, int shift)
{
    Schedule &s = *m_doc;
    std::int32_t &cm = m_app.CursorMinute;

    if (code == 'Z' && shift == 4) {
        m_tableView = !m_tableView;
        SetMode();
        return;
    }
    if (m_tableView) {
        if (m_table)
            m_table->EpochGridKey(code, shift);
        return;
    }

    const std::int32_t M = MaxEFor(s.Header.Days);
    bool commonEnd = true;
    // The cursor may lie beyond this schedule's end, where a longer
    // schedule's window put it: this window's line stands at its last
    // minute then, and its keys start from there, so that each of them
    // moves the line the user sees.
    const std::int32_t at = OwnMinute(cm);
    const auto moveTo = [&](std::int32_t m) {
        cm = m;
        s.ShowSharedCursor();
    };
    // Paging goes no further than this schedule's own last page, however
    // far the shared scroll bar reaches.
    const int lastPage = OwnLastPageHour();
    const auto paging = [&](int v) {
        m_scroll->setValue(std::clamp(v, 0, std::max(0, lastPage)));
        cm = m_scroll->value() * 60 + 1;
        m_geo.Dep1 = cm;
        s.ShowSharedCursor();
    };
    const int pageHours = RoundEven(m_geo.PrintSpan / 60.0);

    switch (code) {
    case Key::PageDown:
        paging(m_scroll->value() + pageHours);
        break;
    case Key::PageUp:
        paging(m_scroll->value() - pageHours);
        break;
    case Key::End:
        paging(lastPage);
        break;
    case Key::Home:
        paging(0);
        break;
    case Key::Left:
        if (shift == 0 && at > 1)
            moveTo(at - 1);
        else if (shift == 2 && at > 31)
            moveTo(at - 30);
        break;
    case Key::Right:
        if (shift == 0 && at < M)
            moveTo(at + 1);
        else if (shift == 2 && at < M - 30)
            moveTo(at + 30);
        break;
    case 'H':
        if (shift == 0) {
            commonEnd = false;
            std::int32_t m = ((at - 1) / 60 + 1) * 60 + 1;
            if (m >= M)
                m = M;
            m = std::min(m, s.MaxE);
            if (m != cm)
                moveTo(m);
        } else if (shift == 1) {
            commonEnd = false;
            std::int32_t m = at >= 2 ? ((at - 2) / 60) * 60 + 1 : 1;
            if (m < 61)
                m = 1;
            if (m != cm)
                moveTo(m);
        }
        break;
    case 'J':
        commonEnd = false;
        m_scroll->setValue(std::min(RoundEven(at / 60.0), lastPage));
        break;
    case 'E': {
        const std::int16_t n = s.Header.EventCount;
        const auto event = [&s](std::int16_t i) -> const EventRecord * {
            return s.Events.contains(i) ? &s.Events[i] : nullptr;
        };
        if (shift == 0) {
            for (std::int16_t i = 1; i <= n; ++i) {
                const EventRecord *e = event(i);
                if (e && e->MinuteIndex > at) {
                    cm = e->MinuteIndex;
                    s.ShowSharedCursor();
                    s.SelectedEvent = s.EventNumber = i;
                    commonEnd = false;
                    break;
                }
            }
        } else if (shift == 1) {
            for (std::int16_t i = n; i >= 1; --i) {
                const EventRecord *e = event(i);
                if (e && e->MinuteIndex < at) {
                    cm = e->MinuteIndex;
                    s.ShowSharedCursor();
                    MarkEvent(i);
                    commonEnd = false;
                    break;
                }
            }
        } else if (shift == 2) {
            // Only where the main window offers Define Event.
            if (!m_app.frame || m_app.frame->DefineEventEnabled())
                s.MakeEvent();
        } else if (shift == 4) {
            for (std::int16_t i = 1; i <= n; ++i) {
                const EventRecord *e = event(i);
                if (e && e->MinuteIndex == cm) {
                    commonEnd = false;
                    if (m_app.ui.message("Delete Event: " + RTrim(e->Description.text()), "QUAV",
                                         platform::Buttons::YesNo,
                                         platform::Icon::Question) == platform::Answer::Yes) {
                        s.DeleteEvent(i);
                        s.SchChanged = true;
                    }
                    break;
                }
            }
        } else if (shift == 6 && n > 0) {
            if (m_app.ui.message("Delete All Events", "QUAV", platform::Buttons::YesNo,
                                 platform::Icon::Question) == platform::Answer::Yes) {
                for (std::int16_t i = n; i >= 1; --i)
                    s.DeleteEvent(i);
                s.SchChanged = true;
            }
        }
        break;
    }
    case 'I':
        if (shift == 0 || (shift == 1 && s.StatStart != 0 && cm > s.StatStart)) {
            const int mode = shift == 0 ? 0 : 1;
            if (m_app.frame) {
                m_app.frame->AdjustStatInterval(cm, mode);
            } else {
                SetStatInterval(cm, mode);
                DoStats(mode);
            }
        }
        break;
    case 'L':
        if (shift == 4) {
            commonEnd = false;
            m_app.TimeBase =
                static_cast<std::int16_t>(m_app.TimeBase + 1 > 2 ? 0 : m_app.TimeBase + 1);
            static const char *const captions[] = {"Base", "Local", "Zulu"};
            m_app.TimeBaseCaption = captions[m_app.TimeBase];
            // Every base redraws through the full walk, so the tables follow
            // the new time base too.
            if (m_app.frame) {
                m_app.frame->ReDrawSchedules();
            } else {
                SelectTimeBase(m_app.TimeBase);
                s.DisChanged = true;
                DrawSched();
            }
        }
        break;
    case 'W':
    case 'O':
    case 'S':
    case 'A':
        if (shift == 0 || shift == 1) {
            if (!m_hooks->MarkSpan(code, shift))
                return; // a refused overlap ends the key at once
        } else if (shift == 2 && m_app.frame) {
            using C = FrameHost::Command;
            m_app.frame->RunCommand(code == 'O' ? C::Open : code == 'S' ? C::Save : C::SaveAs);
        }
        break;
    case 'X':
        if (shift == 2 && m_app.frame)
            m_app.frame->RunCommand(FrameHost::Command::Exit);
        break;
    case 'C':
        if (shift == 2 && m_app.frame)
            m_app.frame->RunCommand(FrameHost::Command::Copy);
        break;
    case 'D':
        if (shift == 2 && m_app.frame)
            m_app.frame->ToggleDashboard();
        break;
    case Key::Escape:
        // A pending redraw after a resize is kept: dropping it would leave
        // the graph drawn for the old size.
        m_hooks->CancelMarks();
        m_hooks->HideInfoBoxes();
        m_eventPanel->hide();
        break;
    default:
        break;
    }
    if (commonEnd && s.SchChanged)
        s.XTW = false;
}

void ScheduleWindow::SetStatInterval(std::int32_t minute, int mode)
{
    m_doc->SetStatInterval(minute, mode);
}

void ScheduleWindow::DoStats(int mode)
{
    m_hooks->DoStats(mode);
}

} // namespace quav::view
