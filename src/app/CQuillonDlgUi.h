#pragma once

#include "ControlIds.h"
#include "DialogUnits.h"

#include <QFont>

#include <memory>

class CBusyIndicator;
class CControlAnchors;
class CEnhancedListCtrl;
class CFocusMark;
class CProfileChooser;
class CStaticHyperLink;
class CxShadeButton;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// The window's designed size, and the least a screen too small for it gets:
// the filter keeps a useful width, the list its header and a row, every
// button its place.
constexpr int CLIENT_WIDTH = DluX(495);
constexpr int CLIENT_HEIGHT = DluY(333);
constexpr int SMALLEST_CLIENT_WIDTH = DluX(360);
constexpr int SMALLEST_CLIENT_HEIGHT = DluY(213);

// The dialog font's face at a height and weight.
QFont DialogFont(int height, int weight);

// The main window's controls, placed and drawn as designed, as the form class
// of a designed window holds them; the window holds one and wires them.
class CQuillonDlgUi {
public:
    CQuillonDlgUi();
    ~CQuillonDlgUi();
    CQuillonDlgUi(const CQuillonDlgUi&) = delete;
    CQuillonDlgUi& operator=(const CQuillonDlgUi&) = delete;

    // The controls of window, in tab order.
    void CreateUi(QDialog& window);
    // The list's columns, header font and row icon.
    void SetUpHistoryList();
    // The buttons' tips, shades, colours and icons.
    void SetUpButtons();
    // Runs once at set-up: labels drawn over the shaded surface, white edit
    // boxes. Qt keeps these colours, so nothing is asked at paint time.
    void OnCtlColor();
    // Help, About, the new-version and download labels, and the keyboard's order.
    void SetUpLinks();
    void SetUpBanner();
    // The banner spans the width, in the proportion measured at set-up.
    void ResizeBanner(int width);
    // The whole window on the work area of the screen it opens on: the
    // designed size where it fits, else the largest that fits, down to the
    // smallest at which every control keeps its place.
    static void FitToScreen(QWidget& window);

    // Members in the order of the window's design.
    QFont smallLinkFont;
    QFont largeLinkFont;
    QFont headerFont;
    QLineEdit* editPath = nullptr;
    // The path box's list of the profiles found.
    CProfileChooser* profileChooser = nullptr;
    CStaticHyperLink* linkHelp = nullptr;
    CStaticHyperLink* linkAbout = nullptr;
    CStaticHyperLink* linkNewVersion = nullptr;
    CxShadeButton* btnReport = nullptr;
    CxShadeButton* btnBrowse = nullptr;
    CxShadeButton* btnSpare = nullptr;
    CxShadeButton* btnShowHistory = nullptr;
    CxShadeButton* btnRemove = nullptr;
    CxShadeButton* btnShowPassword = nullptr;
    CxShadeButton* btnRemoveAll = nullptr;
    CxShadeButton* btnEraseByDate = nullptr;
    CEnhancedListCtrl* listHistory = nullptr;
    QLineEdit* editFilter = nullptr;
    QLabel* labelSites = nullptr;
    int bLayoutReady = 0;
    std::unique_ptr<CControlAnchors> anchors;
    QLabel* banner = nullptr;
    int bannerWidth = 0;
    int bannerHeight = 0;
    CStaticHyperLink* linkDownload = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* labelPath = nullptr;
    QLineEdit* editUnused = nullptr;
    // What the last removal erased.
    QLabel* labelStatus = nullptr;
    CBusyIndicator* busy = nullptr;
    CFocusMark* focusMark = nullptr;

private:
    // Which controls follow the edges when the window is enlarged or, on a
    // small screen, smaller than designed.
    void AnchorControls();
    // The template's controls in their order, then the links.
    void SetTabOrder();
};
