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
// of a designed window holds them; the window inherits them and wires them.
class CQuillonDlgUi {
protected:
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
    QFont m_smallLinkFont;
    QFont m_largeLinkFont;
    QFont m_headerFont;
    QLineEdit* m_editPath = nullptr;
    // The path box's list of the profiles found.
    CProfileChooser* m_profileChooser = nullptr;
    CStaticHyperLink* m_linkHelp = nullptr;
    CStaticHyperLink* m_linkAbout = nullptr;
    CStaticHyperLink* m_linkNewVersion = nullptr;
    CxShadeButton* m_btnReport = nullptr;
    CxShadeButton* m_btnBrowse = nullptr;
    CxShadeButton* m_btnSpare = nullptr;
    CxShadeButton* m_btnShowHistory = nullptr;
    CxShadeButton* m_btnRemove = nullptr;
    CxShadeButton* m_btnShowPassword = nullptr;
    CxShadeButton* m_btnRemoveAll = nullptr;
    CxShadeButton* m_btnEraseByDate = nullptr;
    CEnhancedListCtrl* m_listHistory = nullptr;
    QLineEdit* m_editFilter = nullptr;
    QLabel* m_labelSites = nullptr;
    int m_bLayoutReady = 0;
    std::unique_ptr<CControlAnchors> m_anchors;
    QLabel* m_banner = nullptr;
    int m_bannerWidth = 0;
    int m_bannerHeight = 0;
    CStaticHyperLink* m_linkDownload = nullptr;
    QGroupBox* m_groupBox = nullptr;
    QLabel* m_labelPath = nullptr;
    QLineEdit* m_editUnused = nullptr;
    // What the last removal erased.
    QLabel* m_labelStatus = nullptr;
    CBusyIndicator* m_busy = nullptr;
    CFocusMark* m_focusMark = nullptr;

private:
    // Which controls follow the edges when the window is enlarged or, on a
    // small screen, smaller than designed.
    void AnchorControls();
    // The template's controls in their order, then the links.
    void SetTabOrder();
};
