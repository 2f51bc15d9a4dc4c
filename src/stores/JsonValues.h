#pragma once

#include <QByteArray>
#include <QJsonDocument>

// Qt holds numbers as 64-bit integers or doubles and writes them anew: a
// value it cannot hold exactly would be changed without a word. Whether every
// string and number of json comes back the same from document, its parse.
bool QtKeepsEveryValue(const QByteArray& json, const QJsonDocument& document);
