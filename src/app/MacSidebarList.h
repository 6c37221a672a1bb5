#pragma once

#include <QListWidget>

namespace tavelo {

// The window's list of pages (Home, Keypad, Settings). To an assistive tool it is a list of its pages,
// each a list item that is selected while its page shows and focused only while the list has the keyboard
// focus on it (Qt's own items read as focused whenever they are current, wherever the focus went); an
// item's press action shows its page, as a click does.
class MacSidebarList : public QListWidget {
    Q_OBJECT

public:
    explicit MacSidebarList(QWidget* parent = nullptr);
};

}  // namespace tavelo
