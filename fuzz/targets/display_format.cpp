// The report's field formatting on arbitrary numbers and texts. Properties:
// - "hh:mm" of any number is an optional "-", at least two digits of hours, ":" and two digits of minutes
//   below 60, and for a whole number of minutes it gives that number back;
// - "##0 %" is a whole number followed by " %";
// - a text field is shown as it is.

#include "DisplayFormat.h"
#include "FuzzCheck.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QRegularExpression hoursMinutes(QStringLiteral("^-?\\d{2,}:[0-5]\\d$"));
    static const QRegularExpression percent(QStringLiteral("^-?\\d+ %$"));

    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        // Far outside any period a report covers the minutes no longer fit a whole number.
        if (!std::isfinite(value) || std::fabs(value) < 1e12) {
            const QString shown = DisplayFormat::hoursMinutes(value);
            FUZZ_CHECK(hoursMinutes.match(shown).hasMatch());
            FUZZ_CHECK(DisplayFormat::apply(DisplayFormat::Kind::HoursMinutes, value) == shown);
            if (std::fabs(value) < 1e6) {
                const double minutes = std::round(value * 24 * 60);
                const QString whole = DisplayFormat::hoursMinutes(minutes / (24 * 60));
                const qint64 back = whole.section(QLatin1Char(':'), 0, 0).remove(QLatin1Char('-')).toLongLong() * 60 +
                                    whole.section(QLatin1Char(':'), 1).toLongLong();
                FUZZ_CHECK(back == static_cast<qint64>(std::fabs(minutes)));
            }
            FUZZ_CHECK(percent.match(DisplayFormat::percent(value)).hasMatch());
        }
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    FUZZ_CHECK(DisplayFormat::apply(DisplayFormat::Kind::Text, text) == text);
    return 0;
}
