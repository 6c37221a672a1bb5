/*
 * Matches a column of rows to a list of addresses. Surplus rows are deleted from the end, lacking
 * ones are appended with empty text, and then each label is compared with the address at its
 * index. The layout is the only record of the rows, so they are looked up there on every update.
 */
#include "app/AddressRowList.h"

#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSurface.h"

namespace tavelo {

AddressRowList::AddressRowList(ColorSchemeSource& schemes, AddressRowStyle style, QWidget* parent)
    : QWidget(parent), m_schemes(schemes), m_style(style), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
}

std::vector<GeistLabel*> AddressRowList::rows() const {
    std::vector<GeistLabel*> result;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (auto* surface = qobject_cast<GeistSurface*>(m_layout->itemAt(i)->widget()))
            result.push_back(surface->findChild<GeistLabel*>());
    }
    return result;
}

void AddressRowList::setAddresses(const QStringList& addresses) {
    while (m_layout->count() > addresses.size()) {
        // takeAt only detaches the item, and the widget stays a child of this list. Both are
        // deleted, the widget first because it is reached through the item.
        QLayoutItem* item = m_layout->takeAt(m_layout->count() - 1);
        delete item->widget();
        delete item;
    }
    while (m_layout->count() < addresses.size()) {
        auto* row = new GeistSurface(
            m_schemes, GeistSurfaceStyle::rounded(m_style.fill, Geist::ColorToken::grayAlpha400, 6,
                                                  QMargins(12, 0, 12, 0)));
        row->setFixedHeight(m_style.height);
        auto* address = new GeistLabel(m_schemes, QString(), m_style.typography, Geist::ColorToken::gray1000);
        address->setSelectable(true);
        row->contentLayout()->addWidget(address, 0, Qt::AlignVCenter);
        m_layout->addWidget(row);
    }
    const std::vector<GeistLabel*> labels = rows();
    // The row count now equals the address count, so one index fits both lists.
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i]->text() != addresses[qsizetype(i)])
            labels[i]->setText(addresses[qsizetype(i)]);
    }
}

}  // namespace tavelo
