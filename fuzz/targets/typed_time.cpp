// Reading a time typed into the hour window's time boxes, on arbitrary text. Properties:
// - a text that reads as a time of day gives a valid time, and that time written as "h:mm:ss" reads back
//   the same;
// - blanks around the text change nothing;
// - a text without a ":" is never a time.

#include "FuzzCheck.h"
#include "EntryTimes.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto time = EntryTimes::read(text);
    if (!text.contains(QLatin1Char(':')))
        FUZZ_CHECK(!time);
    FUZZ_CHECK(EntryTimes::read(QStringLiteral("  ") + text + QStringLiteral("\t")) == time);
    if (time) {
        FUZZ_CHECK(time->isValid());
        FUZZ_CHECK(EntryTimes::read(time->toString(QStringLiteral("H:mm:ss"))) == time);
    }
    return 0;
}
