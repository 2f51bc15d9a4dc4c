#pragma once

#include <QJsonObject>

#include <string>

// Whether a session is of the form Firefox writes wherever the eraser looks
// into it or writes back what it read: windows (open and closed), their tabs,
// closed tabs and groups, saved groups, each tab's entries and their frames,
// cookies, the sessions kept for later and the global values. Each of these
// is of its type when present (a list of objects, an object, a text), and the
// numbers the eraser reads and writes back (index, requestedIndex, selected,
// the count of tabs last closed together) are whole. why names the first value that is not, by its
// path: "windows[0].tabs[1].index is not a whole number".
bool IsSessionOfKnownForm(const QJsonObject& session, std::string& why);
