#include "editor/MetricValueText.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace tavelo {

namespace {

// Beyond this a double has no fraction digits left to show.
constexpr int kMostFractionDigits = 17;

// Rounded integers as decimal text. Values outside the 64-bit range are written from the double itself,
// never converted to an integer type (which would be undefined for them).
QString integerText(double rounded) {
    constexpr double kLimit = 9.2e18;  // inside the qint64 range with margin
    if (std::abs(rounded) < kLimit)
        return QString::number(qint64(rounded));
    return QString::number(rounded, 'f', 0);
}

// The text with its one comma made the decimal point, where `locale` writes a decimal comma and the text
// has a single comma with no point after it; otherwise the text as it is.
QString withDecimalComma(QString text, const QLocale& locale) {
    const QChar comma(u',');
    if (locale.decimalPoint() != QString(comma) || text.count(comma) != 1)
        return text;
    const qsizetype at = text.indexOf(comma);
    if (text.indexOf(QLatin1Char('.'), at) >= 0)
        return text;
    if (const QString group = locale.groupSeparator(); !group.isEmpty())
        text.remove(group);
    text.replace(comma, QLatin1Char('.'));
    return text;
}

}  // namespace

QString formatMetricValue(int fractionDigits, double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (fractionDigits < 1)
        return integerText(std::round(value));
    const int digits = std::min(fractionDigits, kMostFractionDigits);
    const double scale = std::pow(10.0, digits);
    const double scaled = std::round(value * scale);
    const double rounded = std::isfinite(scaled) ? scaled / scale : value;
    QString text = QString::number(rounded, 'f', digits);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

QString formatRoundedInteger(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return integerText(std::round(value));
}

std::optional<double> parseNumberText(QStringView input, const QLocale& locale) {
    QString text = withDecimalComma(input.trimmed().toString(), locale);
    text.remove(QLatin1Char(','));
    // Plain decimal notation only: digits with at most one point, an optional sign and exponent.
    static const QRegularExpression decimal(
        QStringLiteral("\\A[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?\\z"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseMetricText(QStringView input, const QLocale& locale) {
    QString text = input.toString();
    text.remove(QLatin1String("px"), Qt::CaseInsensitive);
    text.remove(QLatin1String("pt"), Qt::CaseInsensitive);
    text.remove(QChar(0x00B0));
    return parseNumberText(text, locale);
}

}  // namespace tavelo
