#pragma once

// The rules of the import options dialog ("Import Schedule Info"), without
// widgets. The options it edits stay in the application state for the whole
// run: the Zulu and work choices in the user settings values (written to the
// settings file at exit), "Smooth data during input" in ImportSmooth (checked
// at every start), the smoothing window in SmoothWindow and the place in
// ImportLocation. The dialog shows this store and calls it; the imports read
// the application state (files/EpochImport.h).

#include <string>
#include <vector>

namespace quav {

struct AppState;
struct LocationRecord;

class ImportOptionsStore
{
public:
    explicit ImportOptionsStore(AppState &app) : m_app(app) {}

    // The smoothing windows offered, in minutes.
    static const std::vector<std::string> &SmoothItems();

    // Sets a showing up: the files of the batch (their bare names, in import
    // order), the place back to the default location, the smoothing item of
    // SmoothWindow, and the check boxes remembered for Cancel.
    void activate(const std::vector<std::string> &files);

    bool batch() const { return m_batch; }
    // "File" for one file; for a batch the count and what will happen.
    std::string label() const;
    // The single file shown (the first entry).
    const std::string &fileText() const { return m_firstFile; }
    const std::vector<std::string> &files() const { return m_files; }
    // The place as "name  code" (both trimmed).
    std::string locationText() const;
    // The location dialog edits CurrentLocation: the place goes there before
    // it is shown, and comes back when it is confirmed.
    void placeToEdit();
    void placeChosen();

    bool zulu() const;
    bool work() const;
    bool smooth() const;
    void setZulu(bool on);
    void setWork(bool on);
    void setSmooth(bool on);

    // Index into SmoothItems(), -1 when SmoothWindow matched none.
    int smoothIndex() const { return m_smoothIndex; }
    void setSmoothIndex(int index);

    // OK: SmoothWindow := the chosen item (15, the default, when none is).
    void ok();
    // Cancel: the check boxes as they were at activation; Canceled.
    void cancel();
    bool canceled() const { return m_canceled; }

private:
    AppState &m_app;
    bool m_batch = false;
    std::vector<std::string> m_files;
    std::string m_firstFile;
    int m_smoothIndex = 2;
    bool m_savedZulu = false;
    bool m_savedWork = true;
    bool m_savedSmooth = true;
    bool m_canceled = false;
};

} // namespace quav
