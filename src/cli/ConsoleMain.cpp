// veltrane.com, the console companion of veltrane.exe on Windows. cmd
// prefers it when the user types "veltrane", and waits for it: the command
// line runs in that console and its exit status is the program's. Asked for
// the window, it starts veltrane.exe beside it and returns at once, as
// typing the name of any program with a window does.
#include "CommandLine.h"
#include "CommandLineModes.h"
#include "ModeCommon.h"
#include "platform/Console.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <iostream>

namespace {

int StartWindow(int argc, char* argv[], const QStringList& arguments) {
    QCoreApplication core(argc, argv);
    platform::InstallTranslations();
    const QString program = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QCoreApplication::applicationName() + ".exe");
    if (QProcess::startDetached(program, arguments.mid(1)))
        return EXIT_OK;
    const platform::CConsoleOutput console;
    Error(std::cerr) << Text(QCoreApplication::translate("CommandLine", "%1: cannot be started"),
                             QDir::toNativeSeparators(program).toStdString())
                     << '\n';
    return EXIT_FAILED;
}

} // namespace

int main(int argc, char* argv[]) {
    const QStringList arguments = platform::ProgramArguments(argc, argv);
    const CCommandLine line = ParseCommandLine(arguments);
    if (line.mode == CCommandLine::WINDOW)
        return StartWindow(argc, argv, arguments);
    return RunWithoutWindow(argc, argv, line);
}
