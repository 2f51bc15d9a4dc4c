/*
 * Opens the user's settings store under fixed names and reads from it whether the start-up version
 * check is off.
 */
#include "AppSettings.h"

std::unique_ptr<QSettings> OpenSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(SETTINGS_ORGANIZATION),
                                       QString::fromLatin1(SETTINGS_APPLICATION));
}

bool VersionCheckOffInSettings() {
    // The default of true makes a missing key return false here: the check stays on.
    return !OpenSettings()->value(QString::fromLatin1(SETTING_CHECK_AT_STARTUP), true).toBool();
}
