#pragma once

// Texts of the main window.
constexpr char DIALOG_FONT_FACE[] = "MS Shell Dlg";
constexpr int DIALOG_FONT_PIXELS = 11; // 8 points at 96 dots per inch
constexpr char MESSAGE_CAPTION[] = "Veltrane";
constexpr char ABOUT_MENU_TEXT[] = "&About Veltrane...";
constexpr char PATH_PLACEHOLDER[] = "<Drag & Drop the Firefox History file (places.sqlite) here>";
constexpr char SHOW_HISTORY_TEXT[] = "Show History";
constexpr char LOADING_TEXT[] = "Loading...";

constexpr char MSG_ENTER_PATH[] = "Please enter the 'Firefox History File'";
constexpr char MSG_PATH_MISSING[] =
    "Specified 'Firefox History File' does not exist.Make sure you have entered valid path.";
constexpr char MSG_NO_WEBSITE_DATA[] =
    "No website data found in the specified Firefox history file.";

constexpr char BROWSE_INITIAL_NAME[] = "places.sqlite";
constexpr char BROWSE_FILTER_HISTORY[] = "Firefox History Files (*.sqlite)";
// "*.*" would hide files without a dot outside Windows.
#ifdef _WIN32
constexpr char BROWSE_FILTER_ALL[] = "All Files (*.*)";
#else
constexpr char BROWSE_FILTER_ALL[] = "All Files (*)";
#endif
