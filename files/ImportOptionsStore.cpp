/*
 * Serves one showing of the import options, from activate() to ok() or cancel(). The check-box
 * setters write through to the application state at once, so cancel() has to put back the values
 * activate() saved. The smoothing choice works the other way: it stays in m_smoothIndex and
 * reaches SmoothWindow only in ok(). The place passes between ImportLocation and CurrentLocation,
 * around the location dialog.
 */
#include "files/ImportOptionsStore.h"

#include "core/AppState.h"
#include "core/Convert.h"

namespace quav {

const std::vector<std::string> &ImportOptionsStore::SmoothItems()
{
    static const std::vector<std::string> items{"5", "10", "15", "20", "25", "30"};
    return items;
}

void ImportOptionsStore::activate(const std::vector<std::string> &files)
{
    m_files = files;
    m_firstFile = files.empty() ? std::string() : files.front();
    m_batch = m_app.BatchImportActive;
    m_app.ImportLocation = m_app.DefaultLocation;
    // The item of SmoothWindow; none selected when it matches no item.
    m_smoothIndex = -1;
    const std::vector<std::string> &items = SmoothItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (std::stoi(items[i]) == m_app.SmoothWindow) {
            m_smoothIndex = static_cast<int>(i);
            break;
        }
    // Read through the getters before a setter can change them; cancel() without an earlier
    // activate() would write the member defaults instead.
    m_savedZulu = zulu();
    m_savedWork = work();
    m_savedSmooth = smooth();
    m_canceled = false;
}

std::string ImportOptionsStore::label() const
{
    if (!m_batch)
        return "File";
    return "Importing " + std::to_string(m_files.size()) +
           " files\r\nA schedule file will be created for each\r\nimported file,\r\n"
           "but only the last file will be displayed.";
}

std::string ImportOptionsStore::locationText() const
{
    const LocationRecord &place = m_app.ImportLocation;
    return Trim(place.Name.text()) + "  " + Trim(place.Code.text());
}

void ImportOptionsStore::placeToEdit()
{
    m_app.CurrentLocation = m_app.ImportLocation;
}

void ImportOptionsStore::placeChosen()
{
    m_app.ImportLocation = m_app.CurrentLocation;
}

bool ImportOptionsStore::zulu() const
{
    return m_app.Settings.chkZulu != 0;
}
bool ImportOptionsStore::work() const
{
    return m_app.Settings.chkWork != 0;
}
bool ImportOptionsStore::smooth() const
{
    return m_app.ImportSmooth;
}
void ImportOptionsStore::setZulu(bool on)
{
    m_app.Settings.chkZulu = on ? 1 : 0;
}
void ImportOptionsStore::setWork(bool on)
{
    m_app.Settings.chkWork = on ? 1 : 0;
}
void ImportOptionsStore::setSmooth(bool on)
{
    m_app.ImportSmooth = on;
}

void ImportOptionsStore::setSmoothIndex(int index)
{
    // An index outside the list, -1 included, leaves the selection alone, so ok() can index
    // SmoothItems() with whatever is not negative.
    if (index >= 0 && index < static_cast<int>(SmoothItems().size()))
        m_smoothIndex = index;
}

void ImportOptionsStore::ok()
{
    // A SmoothWindow of 12 matches no item, so confirming without a choice turns it into 15; index
    // 3 gives 20.
    m_app.SmoothWindow =
        m_smoothIndex >= 0 ? static_cast<std::int16_t>(
                                 std::stoi(SmoothItems()[static_cast<std::size_t>(m_smoothIndex)]))
                           : std::int16_t{15};
    m_canceled = false;
}

void ImportOptionsStore::cancel()
{
    setZulu(m_savedZulu);
    setWork(m_savedWork);
    setSmooth(m_savedSmooth);
    m_canceled = true;
}

} // namespace quav
