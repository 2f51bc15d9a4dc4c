#pragma once

#include <QSettings>

#include <memory>

// The organisation and application names under which the settings persist
// (on Linux in $XDG_CONFIG_HOME/Orvexa/Veltrane.conf).
constexpr char SETTINGS_ORGANIZATION[] = "Orvexa";
constexpr char SETTINGS_APPLICATION[] = "Veltrane";

// [Updates] checkAtStartup=false turns the start-up version check off for good.
constexpr char SETTING_CHECK_AT_STARTUP[] = "Updates/checkAtStartup";

// The user's settings of this program, whatever the process's own names are.
std::unique_ptr<QSettings> OpenSettings();

// Whether the settings turn the start-up version check off.
bool VersionCheckOffInSettings();
