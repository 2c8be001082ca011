#pragma once

// The records the dialogs, editors and statistics exchange with the schedule
// that opened them: one part of the application state.

#include "core/Records.h"
#include "core/VbArray.h"

#include <cstdint>

namespace quav {

struct ExchangeRecords
{
    ScheduleHeader EditHeader;
    ModelParameterSet CurrentModel;
    ModelParameterSet DefaultModel;
    EventRecord CurrentEvent;
    std::int16_t EditingEvent = VbFalse;
    std::int16_t EventsChanged = VbFalse;
    EventRecord CompareEventA;
    EventRecord CompareEventB;

    // Active copies of the schedule last handed to an editor or statistics
    ScheduleHeader ActiveHeader;
    VbArray<std::int16_t> ActiveStatus;
    VbArray<float> ActiveReservoir;
    VbArray<float> ActiveEffectiveness;
    VbArray<double> ActiveLatTrack;
    VbArray<double> ActiveLonTrack;
    VbArray<EventRecord> ActiveEvents;

    // Interval lists of the schedule that called GetIntervals last
    VbArray<IntervalRecord> SleepIntervals;
    VbArray<IntervalRecord> WorkIntervals;
    VbArray<IntervalRecord> WakeIntervals;
    VbArray<IntervalRecord> OffWorkIntervals;
    // The interval editor's zulu delta (hours) of that schedule.
    float SleepWizardZDelta = 0;

    // Results of the last minute-to-date conversion
    DateTime BaseDateTime = 0;
    DateTime ZuluDateTime = 0;
    DateTime LocalDateTime = 0;
    float DateZuluDelta = 0;

    // Sleep-environment picker: option selected (0..3, kept between
    // showings), SQVal and the grid editor's copy of it (0, 4, 8, 12).
    std::int16_t SQSelected = 0;
    std::int32_t SQVal = 0;
    std::int32_t ScheduleGridSQVal = 0;

    // Whether the active schedule window's schedule was written by the
    // outside converter (Schedule::XTW of the window in front), for the
    // dialogs that work on its schedule.
    bool FromConverter = false;
};

} // namespace quav
