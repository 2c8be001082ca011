#pragma once

// A step whose failure is skipped on purpose: the next step runs. Every such
// place goes through here, so a reader finds them all and none hides a
// failure it should report.

#include <exception>

namespace quav {

template <typename Step> void skipOnFailure(Step &&step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

} // namespace quav
