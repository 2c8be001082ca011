#pragma once

// Tests that work a modal dialog do so from a timer that fires once the
// dialog's event loop runs. A check that ends such a timer function early
// (an ASSERT) would leave the dialog open and hang the test until its
// time-out: those functions only record what they find, close whatever is
// still up when they cannot go on, and the test checks after the dialog
// has returned.

#include <utility>
#include <vector>

namespace quav::test {

// Closes every modal dialog that is up, innermost first; returns how many.
int closeModalDialogs();

// Answers the modal dialog that the next command opens: once its loop runs,
// types into its text boxes (by object name) and clicks the button of that
// name. A missing dialog, box or button is a test failure (and closes what
// is up).
void answerModal(const char *button,
                 std::vector<std::pair<const char *, const char *>> typing = {});

} // namespace quav::test
