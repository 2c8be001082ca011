// The file a save dialog writes: the name typed keeps an extension of a type
// the dialog offers (any letter case) and any other name, periods and all,
// gets the chosen type's; a change of type changes only such an extension.

#include "core/SaveFileTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace quav {
namespace {

constexpr const char *SaveAs =
    "QUAV Schedule File (*.qsc)|*.qsc|QUAV XML Schedule File (*.qxm)|*.qxm|"
    "XIMES XML Schedule File (*.ras)|*.ras|Quav Details (*.txt)|*.txt";
constexpr const char *Ascii = "Text files|*.txt";
constexpr const char *Stats = "QUAV Data Files (*.qdt)|*.qdt";
constexpr const char *Opened =
    "Schedule files (*.qsc)|*.qsc|XML Schedule files (*.qxm), *.ras)|*.qxm; *.ras|All files|*.*";

TEST(SaveFileTypes, TheNameTypedKeepsAnOfferedExtensionOrGetsTheChosenTypes)
{
    const struct
    {
        const char *filter;
        const char *typed;
        int type;
        const char *saved;
    } cases[] = {
        {SaveAs, "St. Louis trip", 1, "St. Louis trip.qsc"},
        {SaveAs, "Dr. No", 2, "Dr. No.qxm"},
        {SaveAs, "v1.2 crew", 3, "v1.2 crew.ras"},
        {SaveAs, "Day trip No. 2", 4, "Day trip No. 2.txt"},
        {SaveAs, "Louis trip", 1, "Louis trip.qsc"},
        // An extension of any type offered stays, in any letter case.
        {SaveAs, "week.qsc", 1, "week.qsc"},
        {SaveAs, "week.QXM", 1, "week.QXM"},
        {SaveAs, "plan.v2.Ras", 2, "plan.v2.Ras"},
        {SaveAs, "St. Louis trip.txt", 1, "St. Louis trip.txt"},
        // Anything else after a period is part of the name.
        {SaveAs, "plan.doc", 1, "plan.doc.qsc"},
        {SaveAs, "plan.qsc backup", 2, "plan.qsc backup.qxm"},
        {SaveAs, "planqsc", 1, "planqsc.qsc"},
        {SaveAs, "Z\xC3\xBCrich. Nacht", 1, "Z\xC3\xBCrich. Nacht.qsc"},
        // A dialog of one type: the ASCII export, the statistics.
        {Ascii, "St. Louis trip.txt", 1, "St. Louis trip.txt"},
        {Ascii, "Dr. No", 1, "Dr. No.txt"},
        {Stats, "St. Louis trip_Summary", 1, "St. Louis trip_Summary.qdt"},
        {Stats, "week.qsc_Summary", 1, "week.qsc_Summary.qdt"},
        // A type of two patterns gives its first; one of none gives nothing.
        {Opened, "Dr. No", 2, "Dr. No.qxm"},
        {Opened, "Dr. No.ras", 2, "Dr. No.ras"},
        {Opened, "Dr. No", 3, "Dr. No"},
        // Nothing typed, a wildcard, no such type: left as they are.
        {SaveAs, "", 1, ""},
        {SaveAs, "*.qxm", 1, "*.qxm"},
        {SaveAs, "Dr. No", 0, "Dr. No"},
        {SaveAs, "Dr. No", 5, "Dr. No"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.typed + " " + std::to_string(c.type));
        EXPECT_EQ(SaveFileTypes(c.filter).savedName(c.typed, c.type), c.saved);
    }
}

TEST(SaveFileTypes, AChangeOfTypeChangesOnlyAnOfferedExtensionAtTheEnd)
{
    const struct
    {
        const char *typed;
        int type;
        const char *shown;
    } cases[] = {
        {"Dr. No", 2, "Dr. No"},
        {"St. Louis trip", 2, "St. Louis trip"},
        {"Dr. No.qsc", 2, "Dr. No.qxm"},
        {"St. Louis trip.QSC", 3, "St. Louis trip.ras"},
        {"v1.2 crew.txt", 1, "v1.2 crew.qsc"},
        {"plan.doc", 2, "plan.doc"},
        {"plan.qsc backup", 2, "plan.qsc backup"},
        {"", 2, ""},
    };
    const SaveFileTypes types(SaveAs);
    for (const auto &c : cases)
        EXPECT_EQ(types.nameForType(c.typed, c.type), c.shown) << c.typed << " " << c.type;
}

} // namespace
} // namespace quav
