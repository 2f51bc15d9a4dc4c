#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

// The built program; the VELTRANE_PROGRAM variable names another build of it.
QString ProgramPath();

// An environment for the program without a display, home in home, temporary
// files in tmp, and no proxy settings of the person running the tests.
QProcessEnvironment ProgramEnvironment(const QString& home, const QString& tmp);

struct CProgramRun {
    int exitCode = -1;
    bool finished = false;
    QByteArray out;
    QByteArray err;
};

// Runs the program to its end with arguments, at most 60 s.
CProgramRun RunProgram(const QStringList& arguments, const QProcessEnvironment& environment);
