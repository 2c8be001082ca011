#pragma once

// Tests that work a modal dialog do so from a timer that fires once the
// dialog's event loop runs. A check that ends such a timer function early
// (an ASSERT) would leave the dialog open and hang the test until its
// time-out: those functions only record what they find, close whatever is
// still up when they cannot go on, and the test checks after the dialog
// has returned.

namespace quav::test {

// Closes every modal dialog that is up, innermost first; returns how many.
int closeModalDialogs();

} // namespace quav::test
