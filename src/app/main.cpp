#include "AppSettings.h"
#include "CQuillonApp.h"
#include "ProductSettings.h"
#include "cli/CommandLine.h"
#include "cli/CommandLineModes.h"
#include "platform/Console.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// Qt ends the process with an abort when it finds no display; say why instead.
bool DisplayMissing() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

int RunWindow(int argc, char* argv[], const CCommandLine& line) {
    QApplication qapp(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(SETTINGS_ORGANIZATION));
    QCoreApplication::setApplicationVersion(QStringLiteral(PRODUCT_VERSION));
    // The desktop entry's name, so that the desktop shows its icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("veltrane"));
    platform::InstallTranslations();
    CStartOptions options;
    if (!line.file.isEmpty())
        options.historyFile = QFileInfo(line.file).absoluteFilePath();
    options.noUpdateCheck = line.noUpdateCheck;
    CQuillonApp app;
    return app.InitInstance(options);
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line decides whether a display is needed at all.
    const CCommandLine line = ParseCommandLine(platform::ProgramArguments(argc, argv));
    if (line.mode == CCommandLine::WINDOW && !DisplayMissing())
        return RunWindow(argc, argv, line);
    return RunWithoutWindow(argc, argv, line);
}
