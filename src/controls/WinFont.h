#pragma once

#include <QFont>
#include <QString>

// A font described as Windows' CreateFont takes it: a positive height is the
// character cell (ascent plus descent), a negative one the character height
// (the em), both in pixels.
QFont CreateWinFont(const QString& faceName, int height, int weight, bool italic = false,
                    bool underline = false);

// Maps the Windows dialog faces onto fonts of this system, preferring ones
// with similar widths so that captions fit their controls.
void SubstituteWindowsFaces();
