#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The language of the program's texts chosen from the user's languages, most
// wanted first (as QLocale::uiLanguages gives them): the first that has a
// catalogue, or English, the language the texts are written in, when that
// comes first or none has one. Empty for English.
QString ChosenLanguage(const QStringList& uiLanguages);

// Puts in the program's catalogue and Qt's own for the system's language
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG on Linux; the user's UI language on
// Windows), once the application object exists. Both live in the program's
// resources, under :/i18n. Returns the language chosen, empty for English.
QString InstallTranslations();

} // namespace platform
