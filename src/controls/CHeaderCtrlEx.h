#pragma once

#include <QHeaderView>
#include <QPixmap>

#include <vector>

// Header item format bits, with their Windows values.
enum : int {
    HDF_SORTDOWN = 0x0200,
    HDF_SORTUP = 0x0400,
    HDF_BITMAP_ON_RIGHT = 0x1000,
    HDF_BITMAP = 0x2000,
};

// The list's header: held at a fixed height whatever its font, and able to
// show a bitmap right of an item's caption.
class CHeaderCtrlEx : public QHeaderView {
    Q_OBJECT
public:
    explicit CHeaderCtrlEx(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    int GetItemFormat(int item) const;
    // The sort flags show as the header's own sort indicator.
    void SetItemFormat(int item, int format);
    QPixmap GetItemBitmap(int item) const;
    void SetItemBitmap(int item, const QPixmap& bitmap);

    int m_nHeight = 20;
    int m_bSubclassed = 0;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    struct Item {
        int format = 0;
        QPixmap bitmap;
    };
    Item& At(int item);

    std::vector<Item> m_items;
};
