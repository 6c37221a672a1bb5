#pragma once

#include <QAbstractButton>
#include <QStringList>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

class QMenu;

namespace tavelo {

// A pull-down choice in the design's look: the face shows the selected option's text and up-down
// chevrons; its menu lists the options with a check mark at the selected one. Choosing an item reports
// its index through `activated`; what is selected stays the owner's to decide. The selection may be a
// text that is not among the options: the face shows it and no item is checked.
class GeistMenuPicker : public QAbstractButton {
    Q_OBJECT

public:
    GeistMenuPicker(ColorSchemeSource& schemes, const QString& title, QWidget* parent = nullptr);

    void setOptions(const QStringList& options);
    QStringList options() const { return m_options; }
    // The index of the selected option (-1 for none of them) and the text the face shows.
    void setSelection(int index, const QString& text);
    int selectedIndex() const { return m_selected; }

    // Built afresh from the options each time it opens.
    QMenu* menu() const { return m_menu; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openMenu();
    void fillMenu();

    QStringList m_options;
    int m_selected = -1;
    QMenu* m_menu;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo
