/*
 * Turns the English texts and outcome values of the layers without Qt into strings in the user's
 * language. Texts that never vary go through TrFixed, which looks them up by their whole English
 * wording; the table here only makes them known to lupdate and is not read at run time. Texts with
 * a figure, reason or name are translated first as a template with %1 or %2, and the value is put
 * in afterwards, so one translation serves every value. A translation must therefore keep these
 * markers.
 */
#include "LayerTexts.h"

#include "MainWindowTexts.h"

#include <QCoreApplication>

namespace {

// The fixed texts, for lupdate; each is translated by its English.
[[maybe_unused]] constexpr const char* FIXED_TEXTS[] = {
    // The list's columns.
    QT_TRANSLATE_NOOP("MainWindow", "Website URL"),
    QT_TRANSLATE_NOOP("MainWindow", "Website Title"),
    QT_TRANSLATE_NOOP("MainWindow", "Visits"),
    QT_TRANSLATE_NOOP("MainWindow", "Visited Date"),
    // The report types, as the save dialog lists them.
    QT_TRANSLATE_NOOP("MainWindow", "HTML File (*.html)"),
    QT_TRANSLATE_NOOP("MainWindow", "Text File (*.txt)"),
    QT_TRANSLATE_NOOP("MainWindow", "XML File (*.xml)"),
    QT_TRANSLATE_NOOP("MainWindow", "CSV File (*.csv)"),
    // The reports' errors.
    QT_TRANSLATE_NOOP("MainWindow", "Failed to create file for saving Firefox history list.\n"
                                    "Make sure you have specified valid file path."),
    QT_TRANSLATE_NOOP("MainWindow", "Failed to create file for saving the Firefox history list.\n"
                                    "Make sure you have specified valid file path."),
    QT_TRANSLATE_NOOP("MainWindow", "Failed to create CSV file for exporting the history list.\n"
                                    "Make sure you have specified valid file path."),
    // The load's.
    QT_TRANSLATE_NOOP("MainWindow",
                      "Kindly specify the valid Firefox History File to view the history"),
    QT_TRANSLATE_NOOP("MainWindow", "Firefox History File that you have entered is not found."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Failed to create temporary file to store the Firefox history file."),
    QT_TRANSLATE_NOOP("MainWindow", "Failed to open Firefox history database file."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Failed to find proper history data. Make sure you have specified "
                      "correct Firefox history file."),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Only part of the history could be read: the Firefox history file is "
                      "damaged."),
};

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The English text itself is the key, so an entry in FIXED_TEXTS must match it character for
// character, line breaks included. A mismatch raises no error: translate then returns the English.
QString TrFixed(const std::string& text) {
    return QCoreApplication::translate("MainWindow", text.c_str());
}

QString LoadMessage(const CLoadOutcome& outcome) {
    switch (outcome.message) {
    case LOAD_MSG_UNREADABLE:
        return QCoreApplication::translate("MainWindow",
                                           "Failed to read the Firefox history file: %1.")
            .arg(Utf8(outcome.reason));
    // Both sizes go in through one arg call, which replaces %1 and %2 in a single pass, so a
    // translation may put them in either order.
    case LOAD_MSG_NO_SPACE:
        return QCoreApplication::translate(
                   "MainWindow", "Not enough free space in the temporary folder to copy the "
                                 "Firefox history file: %1 needed, %2 free.")
            .arg(Utf8(FormatByteCount(outcome.needed)), Utf8(FormatByteCount(outcome.available)));
    // The other messages carry no figures, so their wording from LoadMessageText is itself the
    // key.
    default:
        return TrFixed(LoadMessageText(outcome.message));
    }
}

QString NewVersionMessage(const std::string& version) {
    return QCoreApplication::translate("MainWindow", "New Version %1 is Available, Download Now")
        .arg(Utf8(version));
}

// The result fills %1 of MSG_NOT_A_SITE, so it has no full stop: github.io gives "'github.io' is a
// public suffix that many sites share, not a site, so it cannot be forgotten."
QString NotASiteMessage(const CSiteRule& site, const std::string& host) {
    switch (site.kind) {
    case CSiteRule::Kind::PublicSuffix:
        return QCoreApplication::translate(
                   "MainWindow", "'%1' is a public suffix that many sites share, not a site")
            .arg(Utf8(host));
    case CSiteRule::Kind::NotAnAddress:
        return QCoreApplication::translate("MainWindow", "'%1' is not a whole IP address")
            .arg(Utf8(host));
    case CSiteRule::Kind::InvalidName:
        return QCoreApplication::translate("MainWindow", "'%1' is not a valid host name")
            .arg(Utf8(host));
    // Listed rather than left to a default, so that compilers which check enum switches can point
    // out a new kind.
    case CSiteRule::Kind::Site:
    case CSiteRule::Kind::LocalName:
        break;
    }
    // This wording stays as NotASiteText gives it, without a translation lookup.
    return Utf8(NotASiteText(site, host));
}
