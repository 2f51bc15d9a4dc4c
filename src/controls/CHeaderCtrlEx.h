#pragma once

#include <QHeaderView>

// The list's header, held at a fixed height whatever its font.
class CHeaderCtrlEx : public QHeaderView {
    Q_OBJECT
public:
    explicit CHeaderCtrlEx(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    int m_nHeight = 20;
    int m_bSubclassed = 0;
};
