#include "Shell.h"

#include "RunCommand.h"
#include "TextEditor.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

ShellOpener& Opener() {
    static ShellOpener opener;
    return opener;
}

QUrl TargetUrl(const std::string& target) {
    const QString text = QString::fromStdString(target);
    if (QFileInfo::exists(text))
        return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    return QUrl(text, QUrl::StrictMode);
}

} // namespace

int ShellOpen(const std::string& target, Viewer viewer) {
    if (Opener())
        return Opener()(target, viewer);
#ifdef _WIN32
    // Notepad, maximised, started as the system starts it.
    if (viewer == Viewer::TextEditor) {
        const std::string commandLine = WindowsCommandLine(TextEditorCommand(target));
        return !commandLine.empty() && RunCommandLine(commandLine) ? 1 : 0;
    }
#endif
    if (viewer == Viewer::TextEditor) {
        const std::vector<std::string> command = TextEditorCommand(target);
        if (command.empty())
            return 0;
        QStringList arguments;
        for (size_t i = 1; i < command.size(); ++i)
            arguments << QString::fromStdString(command[i]);
        return QProcess::startDetached(QString::fromStdString(command[0]), arguments) ? 1 : 0;
    }
    const QUrl url = TargetUrl(target);
    if (!url.isValid() || url.isEmpty())
        return 0;
    return QDesktopServices::openUrl(url) ? 1 : 0;
}

void SetShellOpener(ShellOpener opener) {
    Opener() = std::move(opener);
}

} // namespace platform
