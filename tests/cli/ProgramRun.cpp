/*
 * Starts the program under test as a child process and gathers its exit code and output for the
 * command-line tests. ProgramEnvironment derives the variables from those of the test process.
 * RunProgram passes them on, takes the binary from ProgramPath and blocks until the child ends or
 * is killed.
 */
#include "ProgramRun.h"

#include <QDir>
#include <QProcess>

QString ProgramPath() {
    // A variable that is set but empty counts as unset, so the compiled-in path is used.
    const QString chosen = qEnvironmentVariable("VELTRANE_PROGRAM");
    return chosen.isEmpty() ? QStringLiteral(VELTRANE_PROGRAM_PATH) : chosen;
}

// Variables not named here, such as PATH, still reach the program. A test that wants a proxy or a
// platform plugin inserts it into the result.
QProcessEnvironment ProgramEnvironment(const QString& home, const QString& tmp) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME", "CHROME_CONFIG_HOME",
          "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        environment.remove(QString::fromLatin1(name));
    // English, the texts' own language, whatever the person running the tests speaks.
    for (const char* name : {"LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("TMPDIR"), tmp);
#ifdef _WIN32
    // Windows keeps profiles under the application-data folders, and
    // temporary files where TEMP and TMP say.
    const QString native = QDir::toNativeSeparators(home);
    environment.insert(QStringLiteral("APPDATA"), native + QStringLiteral("\\AppData\\Roaming"));
    environment.insert(QStringLiteral("LOCALAPPDATA"), native + QStringLiteral("\\AppData\\Local"));
    environment.insert(QStringLiteral("TEMP"), QDir::toNativeSeparators(tmp));
    environment.insert(QStringLiteral("TMP"), QDir::toNativeSeparators(tmp));
#endif
    return environment;
}

CProgramRun RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(ProgramPath(), arguments);
    CProgramRun run;
    run.finished = process.waitForFinished(60000);
    if (!run.finished) {
        // The second wait lets the killed process end, so that its exit status and the output
        // written so far can be read below.
        process.kill();
        process.waitForFinished();
    }
    // A crashed or killed child has no exit code of its own, so -1 stands for it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
