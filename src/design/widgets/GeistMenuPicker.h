#pragma once

#include <QAbstractButton>
#include <QStringList>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

class QMenu;
class QPainter;

namespace tavelo {

class GeistFocusRing;

// A pull-down choice in the design's look: the face shows the selected option's text and up-down
// chevrons; its menu lists the options with a check mark at the selected one. Choosing an item reports
// its index through `activated`; what is selected stays the owner's to decide. The selection may be a
// text that is not among the options: the face shows it and no item is checked. The menu opens on the
// selected item; an item chosen by key shows on the face as the menu closes, before it is reported.
//
// As a menu button it shows a down chevron instead, on a face 40 points high with 12 points of padding,
// and its items carry no check mark.
class GeistMenuPicker : public QAbstractButton {
    Q_OBJECT

public:
    enum class Appearance {
        picker,           // up-down chevrons, the selected item checked
        menuButton,       // a down chevron on background100 under a grayAlpha400 border, as a text field
        filledMenuButton  // a down chevron on gray100 without a border
    };

    GeistMenuPicker(ColorSchemeSource& schemes, const QString& title, QWidget* parent = nullptr);

    void setAppearance(Appearance appearance);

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openMenu();
    void fillMenu();
    void paintPicker(QPainter& painter, ColorScheme scheme) const;
    void paintMenuButton(QPainter& painter, ColorScheme scheme) const;

    bool isMenuButton() const { return m_appearance != Appearance::picker; }

    QStringList m_options;
    int m_selected = -1;
    Appearance m_appearance = Appearance::picker;
    QMenu* m_menu;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo
