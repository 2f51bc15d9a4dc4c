/*
 * Starts the desktop program that shows a file or an address, and answers 1 or 0. ShellOpen passes
 * the call to a replacement opener when one is set. Otherwise the text editor gets the target as
 * it was given, while the browser gets it only after it has been turned into a URL and checked.
 * The replacement is the one piece of state the calls share.
 */
#include "Shell.h"

#include "RunCommand.h"
#include "TextEditor.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#ifdef _WIN32
#include "WideText.h"

#include <windows.h>

#include <shellapi.h>
#endif

namespace platform {

namespace {

ShellOpener& Opener() {
    static ShellOpener opener;
    return opener;
}

QUrl TargetUrl(const std::string& target) {
    const QString text = QString::fromStdString(target);
    // An existing file wins over reading the text as an address: "page.html" in the working folder
    // becomes a file URL with its absolute path.
    if (QFileInfo::exists(text))
        return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    return QUrl(text, QUrl::StrictMode);
}

#ifdef _WIN32

// Notepad, maximised, started as the system starts it.
int OpenInTextEditor(const std::string& target) {
    const std::string commandLine = WindowsCommandLine(TextEditorCommand(target));
    return !commandLine.empty() && RunCommandLine(commandLine) ? 1 : 0;
}

// As Explorer opens an address or a page: the target is one argument, never
// a command line.
int OpenInBrowser(const QUrl& url) {
    const QString target = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                             : url.toString(QUrl::FullyEncoded);
    const std::wstring wide = ToUtf16(target.toStdString());
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a number in a handle's type: above 32 it succeeded, anything lower is
    // an error code.
    return result > 32 ? 1 : 0;
}

#else

int OpenInTextEditor(const std::string& target) {
    const std::vector<std::string> command = TextEditorCommand(target);
    if (command.empty())
        return 0;
    QStringList arguments;
    for (size_t i = 1; i < command.size(); ++i)
        arguments << QString::fromStdString(command[i]);
    return QProcess::startDetached(QString::fromStdString(command[0]), arguments) ? 1 : 0;
}

int OpenInBrowser(const QUrl& url) {
    return QDesktopServices::openUrl(url) ? 1 : 0;
}

#endif

} // namespace

int ShellOpen(const std::string& target, Viewer viewer) {
    // Tested before the target is looked at, so a replacement also receives empty and malformed
    // targets.
    if (Opener())
        return Opener()(target, viewer);
    if (viewer == Viewer::TextEditor)
        return OpenInTextEditor(target);
    const QUrl url = TargetUrl(target);
    if (!url.isValid() || url.isEmpty())
        return 0;
    return OpenInBrowser(url);
}

void SetShellOpener(ShellOpener opener) {
    Opener() = std::move(opener);
}

} // namespace platform
