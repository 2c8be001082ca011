#pragma once

// File > Import Data > "ZOL Actigraph Files (*.zol)" and "Text Files (*.txt;
// *.ebe)": one or several recordings, each turned into a schedule window and
// a .qsc file beside it. The file comes from a file dialog or from the Open
// command's hand-over (AppState::PendingFile with PendingZolImport or
// PendingTextImport set); the import options are asked once per command.
//
// A batch goes on past a file that cannot be imported and names every such
// file at its end; a failed file leaves no window behind. Only the last
// imported window is shown.

#include <string>
#include <vector>

namespace quav {

struct AppState;
class FileCommandsHost;

// The import options dialog as the commands use it.
class ImportOptionsPrompt
{
public:
    virtual ~ImportOptionsPrompt() = default;
    // Shows the options for the files (bare names, in import order); true
    // when the user went on.
    virtual bool Ask(const std::vector<std::string> &files) = 0;
};

class ImportCommands
{
public:
    ImportCommands(AppState &app, FileCommandsHost &host, ImportOptionsPrompt &options)
        : m_app(app)
        , m_host(host)
        , m_options(options)
    {}

    void mnuImportZOL_Click();
    void mnuImportAscii_Click();

private:
    enum class Kind { Zol, Text };
    void run(Kind kind);
    bool takeFiles(Kind kind, std::vector<std::string> &paths);

    AppState &m_app;
    FileCommandsHost &m_host;
    ImportOptionsPrompt &m_options;
};

} // namespace quav
