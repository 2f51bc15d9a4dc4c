#pragma once

#include "controls/DialogPainting.h"

#include <QDialog>
#include <QFont>

class CStaticHyperLink;
class QLabel;

// The About box: product, version, author, contact, legal notice and a link
// to the product's page. Built afresh at every opening.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    enum {
        IDC_TITLE = 1012,
        IDC_AUTHOR = 1015,
        IDC_WEB_LINK = 1016,
        IDC_LEGAL = 1017,
        IDC_EMAIL = 1018,
        IDB_PICTURE = 147
    };

    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();

    CShadedBackground m_background;
    QFont m_titleFont;
    CStaticHyperLink* m_webLink = nullptr;
    QLabel* m_title = nullptr;
};
