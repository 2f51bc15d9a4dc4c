#pragma once

#include "CommandLine.h"

// The erase a command line asks for, or what is wrong with it.
struct CEraseArguments {
    CEraseRequest request;
    QString file;  // FILE as given; empty when none was
    QString error; // empty when the words are right
};

// Reads --erase's verb, the argument that must follow it (HOST, DAYS or
// DATE) and FILE. arguments is the command line as typed, verb the value of
// --erase, positional the arguments that are no option, in their order.
CEraseArguments ParseEraseArguments(const QStringList& arguments, const QString& verb,
                                    const QStringList& positional);

// The most DAYS may be: far beyond any history, and far from overflowing
// the visit times.
constexpr long long MAX_ERASE_DAYS = 1000000;
