#pragma once

// Checks that a window shows what it holds at the size it has: every visible
// control at least its minimum size hint and inside the window, no label,
// button, cell, drop-down item or list entry whose text is cut, every list
// showing at least two entries. Texts are measured with each widget's own
// font metrics. Each check returns one line per fault, empty when all fits.

#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QTableView;
class QWidget;

namespace quav::test {

// Every visible control of the window: in the window, at least its minimum
// size hint, its text not cut (labels, buttons, check boxes, combo boxes,
// list and table entries as below).
std::vector<std::string> FitFaults(const QWidget *window);

// A list: at least min(2, entries) entries in view, none of them cut short.
std::vector<std::string> ListFitFaults(const QListWidget *list);

// A table: each visible cell's text and each column caption within its column.
std::vector<std::string> TableFitFaults(const QTableView *table);

// A combo box: its own text within its edit field, and every drop-down item
// within the opened list.
std::vector<std::string> ComboFitFaults(QComboBox *box);

// The faults as one text, for a test's failure message.
std::string Joined(const std::vector<std::string> &faults);

} // namespace quav::test
