#pragma once

#include "app/MacInterfaceTone.h"
#include "design/widgets/GeistPill.h"

namespace tavelo {

// A capsule with a symbol and a title in a tone's colours.
class MacStatusPill : public GeistPill {
    Q_OBJECT

public:
    MacStatusPill(ColorSchemeSource& schemes, const QString& title, const QString& systemImage,
                  MacInterfaceTone tone, QWidget* parent = nullptr);

    void setStatus(const QString& title, const QString& systemImage, MacInterfaceTone tone);
    MacInterfaceTone tone() const { return m_tone; }
    QString systemImage() const { return m_systemImage; }

private:
    MacInterfaceTone m_tone;
    QString m_systemImage;
};

}  // namespace tavelo
