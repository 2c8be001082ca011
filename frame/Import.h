#pragma once

// "Import Schedule Info": the modal options dialog that both recording
// imports show once per command, before any file is read. It mirrors an
// ImportOptionsStore (files/ImportOptionsStore.h), which owns its rules and
// whose values stay in the application state for the imports to read.

#include "files/ImportOptionsStore.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace quav {

struct AppState;

class Import : public QDialog
{
    Q_OBJECT

public:
    explicit Import(AppState &app, QWidget *parent = nullptr);

    // Shows the dialog modally for the files of a command (bare names, in
    // import order). True when the user went on with OK.
    bool Ask(const std::vector<std::string> &files);

    // True when the last showing ended with Cancel.
    bool Canceled = false;

    void reject() override;

private:
    void refresh();
    void cmdChangeLocation_Click();
    void cmdImportOK_Click();

    AppState &m_app;
    ImportOptionsStore m_store;
    QLabel *m_label1 = nullptr;
    QLabel *m_lblImFile = nullptr;
    QListWidget *m_fList = nullptr;
    QCheckBox *m_chkZulu = nullptr;
    QCheckBox *m_chkWork = nullptr;
    QLabel *m_lblLocation = nullptr;
    QCheckBox *m_chkSmooth = nullptr;
    QWidget *m_frmSmooth = nullptr;
    QComboBox *m_cboSmooth = nullptr;
};

} // namespace quav

#include "frame/ImportCommands.h"

#include <memory>

namespace quav {

// The import commands' options prompt: one Import dialog for the whole run,
// created at its first use over the given parent.
class ImportOptionsDialogPrompt final : public ImportOptionsPrompt
{
public:
    ImportOptionsDialogPrompt(AppState &app, QWidget *parent) : m_app(app), m_parent(parent) {}
    ~ImportOptionsDialogPrompt() override;
    bool Ask(const std::vector<std::string> &files) override;

private:
    AppState &m_app;
    QWidget *m_parent;
    std::unique_ptr<Import> m_dialog;
};

} // namespace quav
