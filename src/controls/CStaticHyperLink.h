#pragma once

#include "platform/ColorRef.h"

#include <QLabel>

// A label that acts as a link: it opens its address, or tells its parent
// which label was clicked.
class CStaticHyperLink : public QLabel {
    Q_OBJECT
public:
    explicit CStaticHyperLink(QWidget* parent = nullptr);

    void SetLinkUrl(const QString& url) { m_url = url; }
    void SetLinkTip(const QString& text);
    const QString& LinkUrl() const { return m_url; }

    bool m_notifyParent = false;
    bool m_tipEnabled = false;
    COLORREF m_hoverColor = RGB(255, 255, 255);
    COLORREF m_normalColor = RGB(20, 20, 20);

signals:
    // The parent's WM_LINK_CLICKED: the label's control identifier.
    void linkClicked(int ctrlId);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_url;
};
