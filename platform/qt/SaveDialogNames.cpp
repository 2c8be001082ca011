#include "platform/qt/SaveDialogNames.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace quav::platform {

namespace {

// A name box's text as the folder typed before the name (with its "/") and
// the name.
std::pair<QString, QString> folderAndName(const QString &typed)
{
    const qsizetype separator = typed.lastIndexOf(QLatin1Char('/'));
    return {typed.left(separator + 1), typed.mid(separator + 1)};
}

} // namespace

SaveDialogNames::SaveDialogNames(QFileDialog &dialog, const std::string &filter,
                                 const std::vector<std::string> &typeNames)
    : m_dialog(dialog)
    , m_types(filter)
    , m_typeBox(dialog.findChild<QComboBox *>("fileTypeCombo"))
    , m_nameBox(dialog.findChild<QLineEdit *>("fileNameEdit"))
{
    for (const std::string &name : typeNames)
        m_typeNames.push_back(QString::fromStdString(name));
    // The extension is the program's to add.
    m_dialog.setDefaultSuffix({});
    if (!m_typeBox || !m_nameBox)
        return;
    // The toolkit's own handling of a type chosen would cut the name at its
    // first period; the program's takes its place.
    QObject::disconnect(m_typeBox, &QComboBox::activated, &m_dialog, nullptr);
    QObject::connect(m_typeBox, &QComboBox::activated, &m_dialog,
                     [this](int index) { typeChosen(index); });
}

void SaveDialogNames::typeChosen(int index)
{
    const QString typed = m_nameBox->text();
    // The list shows the files of the type chosen. The toolkit renames as it
    // changes the list; the name is put right after it.
    m_dialog.selectNameFilter(m_typeBox->itemText(index));
    if (typed.contains(QLatin1Char('"')))
        return;
    const auto [folder, name] = folderAndName(typed);
    const QString renamed =
        folder + QString::fromStdString(m_types.nameForType(name.toStdString(), index + 1));
    if (m_nameBox->text() != renamed)
        m_nameBox->setText(renamed);
}

int SaveDialogNames::chosenType() const
{
    const QString chosen = m_dialog.selectedNameFilter();
    for (std::size_t i = 0; i < m_typeNames.size(); ++i)
        if (m_typeNames[i] == chosen)
            return static_cast<int>(i) + 1;
    return 0;
}

void SaveDialogNames::putSavedName()
{
    if (!m_nameBox)
        return;
    const QString typed = m_nameBox->text();
    if (typed.isEmpty() || typed.contains(QLatin1Char('"')))
        return;
    const QStringList files = m_dialog.selectedFiles();
    if (files.size() != 1 || QFileInfo(files.front()).isDir())
        return;
    const auto [folder, name] = folderAndName(typed);
    const QString saved =
        folder + QString::fromStdString(m_types.savedName(name.toStdString(), chosenType()));
    if (saved != typed)
        m_nameBox->setText(saved);
}

} // namespace quav::platform
