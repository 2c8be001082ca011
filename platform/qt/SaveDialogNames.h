#pragma once

// The name box of the desktop's save dialog, kept by the program's rule for
// extensions (core/SaveFileTypes.h) instead of the toolkit's. The toolkit
// adds its default extension only to a name without a period, and on a
// change of file type replaces whatever follows the name's last period: a
// schedule named "St. Louis trip" would be written without an extension,
// and "Dr. No" would become "Dr.qxm". Here a change of type changes only an
// extension of a type offered at the end of the name, and as the planner
// accepts, the name box is given the name of the file written, so that the
// toolkit's question before it replaces a file names that file.

#include "core/SaveFileTypes.h"

#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QFileDialog;
class QLineEdit;

namespace quav::platform {

class SaveDialogNames
{
public:
    // `typeNames` are the dialog's name filters, in the order of the types
    // of `filter` (the program's filter text they were made from).
    SaveDialogNames(QFileDialog &dialog, const std::string &filter,
                    const std::vector<std::string> &typeNames);

    // Puts the name of the file written into the name box: the typed name
    // with the extension of the type chosen, unless it ends in an extension
    // of a type offered. A folder typed before the name stays; a name that
    // names a folder, or several names, are left to the dialog.
    void putSavedName();

private:
    void typeChosen(int index);
    int chosenType() const;

    QFileDialog &m_dialog;
    SaveFileTypes m_types;
    std::vector<QString> m_typeNames;
    QComboBox *m_typeBox = nullptr;
    QLineEdit *m_nameBox = nullptr;
};

} // namespace quav::platform
