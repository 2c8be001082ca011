#pragma once

// The file types a save dialog offers, and the name of the file it writes.
// The program decides the extension, not the desktop's dialog: a schedule's
// name often holds periods ("St. Louis trip", "v1.2 crew", "Dr. No"), and a
// dialog that takes whatever follows the last period for an extension would
// write a file without one (which nothing opens again) or, on a change of
// type, cut the name short ("Dr.qxm"). So a name is taken to end in an
// extension only when it ends in one of the types offered, in any letter
// case; every other name, periods and all, gets the chosen type's extension
// after it.

#include <string>
#include <vector>

namespace quav {

class SaveFileTypes
{
public:
    // The types of a dialog's filter text, description and patterns
    // alternating, separated by "|": "Text files|*.txt" offers one type,
    // "XML files (*.qxm, *.ras)|*.qxm; *.ras" one with two extensions. A
    // pattern without an extension of its own ("*.*", "*") adds none.
    explicit SaveFileTypes(const std::string &filter);

    // The extension the type `type` (1-based) gives a name: its first
    // pattern's, without the period ("qxm"); empty for a type without one
    // or a number of no type.
    std::string extensionOf(int type) const;

    // The file name written for `name` (a file name, no folder) with the
    // type `type` chosen: a name that ends in an extension of a type offered
    // keeps it; any other gets the chosen type's appended ("Dr. No" gives
    // "Dr. No.qxm"). A name holding a wildcard or nothing stays as it is.
    std::string savedName(const std::string &name, int type) const;

    // The name in the dialog's name box once the planner chose the type
    // `type`: an extension of a type offered at its end becomes the chosen
    // type's; any other name stays as typed.
    std::string nameForType(const std::string &name, int type) const;

private:
    // The length of the offered extension `name` ends in, its period
    // included; 0 when it ends in none.
    std::size_t offeredEnding(const std::string &name) const;

    std::vector<std::vector<std::string>> m_extensions; // per type, in order
};

} // namespace quav
