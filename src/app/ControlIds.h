#pragma once

// The main window's identifiers of the controls it holds; each control's
// objectName is its identifier in decimal.
struct CQuillonDlgIds {
    enum {
        IDC_BANNER = 1000,
        IDC_PATH_LABEL = 1001,
        IDC_PATH = 1003,
        IDC_BROWSE = 1006,
        IDC_HELP = 1007,
        IDC_ABOUT = 1008,
        IDC_SHOW_HISTORY = 1009,
        IDC_UNUSED_EDIT = 1010,
        IDC_REPORT = 1011,
        IDC_REMOVE = 1012,
        IDC_SHOW_PASSWORD = 1013,
        IDC_SPARE = 1014,
        IDC_NEW_VERSION = 1015,
        IDC_REMOVE_ALL = 1016,
        IDC_HISTORY_LIST = 1018,
        IDC_DOWNLOAD = 1020,
        IDC_STATUS = 1021,
        IDC_BUSY = 1022,
        IDC_FILTER = 1023,
        IDC_SITE_COUNT = 1024,
        IDC_ERASE_BY_DATE = 1025,
        IDM_ABOUTBOX = 16,
    };
};
