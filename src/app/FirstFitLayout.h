#pragma once

#include <QLayout>
#include <vector>

namespace tavelo {

// Takes the first arrangement that fits: the items in a row when their ideal widths and the spacing fit
// the width given, otherwise one below the other, leading-aligned, in the same order. Heights follow
// the width each item gets, so wrapping text inside stays whole.
class FirstFitLayout : public QLayout {
public:
    struct ItemOptions {
        bool shareRowWidth = false;    // in the row, takes an equal part of the width left over
        bool fillColumnWidth = false;  // in the column, as wide as the layout
    };

    explicit FirstFitLayout(int spacing, QWidget* parent = nullptr);
    ~FirstFitLayout() override;

    void addWidget(QWidget* widget, ItemOptions options);
    using QLayout::addWidget;
    // A space that pushes the rest of the row to the trailing edge; the column leaves it out.
    void addFlexibleSpace();

    // In the row, items keep their own height and stand at its top edge (by default they are centred,
    // and items sharing the row's width take its full height).
    void setRowTopAligned(bool topAligned) { m_rowTopAligned = topAligned; }

    // Space between items stacked in the column; the row spacing (`spacing()`) unless set.
    void setColumnSpacing(int spacing);
    int columnSpacing() const { return m_columnSpacing < 0 ? spacing() : m_columnSpacing; }

    // Whether the row form fits `width` (content width, margins included).
    bool fitsInRow(int width) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        ItemOptions options;
        bool flexibleSpace;
    };
    struct Placement {
        std::vector<QRect> frames;
        int height = 0;
    };
    struct RowHints {
        std::vector<int> widths;  // each item's hint; 0 for items left out
        int itemsWidth = 0;
        int gaps = 0;
        int sharing = 0;     // items that take a part of the width left over
        int idealWidth = 0;  // items, gaps and margins
        int tallest = 0;     // the tallest hint, spaces left out
    };
    Placement arrange(const QRect& rect) const;
    RowHints rowHints() const;
    int rowIdealWidth() const;
    static int itemHeight(QLayoutItem* item, int width);

    std::vector<Entry> m_entries;
    int m_columnSpacing = -1;
    bool m_rowTopAligned = false;
};

}  // namespace tavelo
