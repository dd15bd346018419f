/*
 * Loads the shared table of hostile inputs from the test data folder and helps tests feed its
 * entries to widgets. Each line loses a trailing carriage return and is skipped if blank or a
 * comment. Otherwise it may be expanded by @repeat and is then unescaped. A malformed line or a
 * duplicate entry stops parsing with an error naming the line. all parses the file once, addRows
 * turns the entries into named test rows, and enter and typeKeys deliver a text either as key
 * presses or all at once.
 */
#include "HostileInputs.h"

#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <optional>

#ifndef VEK_TEST_DATA_DIR
#error "VEK_TEST_DATA_DIR must name the tests/data folder"
#endif

namespace {

// Reads `count` hexadecimal digits at `at`.
std::optional<char32_t> hexAt(const QString &line, qsizetype at, int count)
{
    if (at + count > line.size())
        return std::nullopt;
    bool ok = false;
    const uint value = line.mid(at, count).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return static_cast<char32_t>(value);
}

std::optional<QString> unescape(const QString &line)
{
    QString out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, which makes the line malformed.
        if (++i >= line.size())
            return std::nullopt;
        switch (line[i].unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        case 'u':
        case 'U': {
            const int digits = line[i] == QLatin1Char('u') ? 4 : 8;
            const auto code = hexAt(line, i + 1, digits);
            // Code zero and values past the last Unicode code point are rejected.
            if (!code || *code == 0 || *code > 0x10FFFF)
                return std::nullopt;
            if (digits == 4)
                out += QChar(static_cast<char16_t>(*code));
            else
                out += QString::fromUcs4(code.operator->(), 1);
            // Skips past the digits; the loop's ++i then steps beyond the last one.
            i += digits;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

QStringList HostileInputs::parse(const QStringList &lines, QString &error)
{
    QStringList entries;
    QSet<QString> seen;
    for (int number = 1; number <= lines.size(); ++number) {
        QString line = lines[number - 1];
        // A file with Windows line endings leaves a carriage return on each line after splitting
        // on '\n'.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        int repeat = 1;
        if (line.startsWith(QLatin1String("@repeat "))) {
            const QStringList parts = line.split(QLatin1Char(' '));
            bool ok = false;
            repeat = parts.size() >= 3 ? parts[1].toInt(&ok) : 0;
            if (!ok || repeat < 1) {
                error = QStringLiteral("line %1: expected \"@repeat N text\"").arg(number);
                return {};
            }
            // The text is everything from the third space-separated field on, so "@repeat 3 a b"
            // repeats "a b" three times into "a ba ba b".
            line = line.section(QLatin1Char(' '), 2);
        } else if (line.startsWith(QLatin1Char('@'))) {
            error = QStringLiteral("line %1: unknown directive").arg(number);
            return {};
        }
        const auto text = unescape(line);
        if (!text) {
            error = QStringLiteral("line %1: bad escape").arg(number);
            return {};
        }
        // Duplicates are judged after unescaping and repeating, so two spellings of the same text
        // collide.
        const QString entry = text->repeated(repeat);
        if (seen.contains(entry)) {
            error = QStringLiteral("line %1: entry appears twice").arg(number);
            return {};
        }
        seen.insert(entry);
        entries.append(entry);
    }
    return entries;
}

QStringList HostileInputs::all()
{
    // Parsed once per run; the first caller reads the file and any unreadable or malformed file
    // ends the run there.
    static const QStringList entries = [] {
        QFile file(QStringLiteral(VEK_TEST_DATA_DIR "/hostile-inputs.txt"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        QString error;
        const QStringList parsed = parse(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')), error);
        if (!error.isEmpty())
            qFatal("%s: %s", qPrintable(file.fileName()), qPrintable(error));
        return parsed;
    }();
    return entries;
}

QByteArray HostileInputs::label(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A space is escaped only at either end of the text, where it would otherwise be invisible
        // in a row name.
        const bool blankAtEnd = c == QLatin1Char(' ') && (i == 0 || i == text.size() - 1);
        const bool invisible = c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Format ||
                               (c.isSpace() && c != QLatin1Char(' '));
        if (c == QLatin1Char('\\'))
            shown += QLatin1String("\\\\");
        else if (blankAtEnd || invisible)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
        // Once 40 characters are shown, the name is cut to 37 and followed by the full length; for
        // example, a 10,000-character entry becomes 37 characters plus "...(10000)".
        if (shown.size() >= 40) {
            shown = shown.left(37) + QStringLiteral("...(%1)").arg(text.size());
            break;
        }
    }
    return shown.toUtf8();
}

void HostileInputs::addRows()
{
    QTest::addColumn<int>("index");
    const QStringList entries = all();
    for (int i = 0; i < entries.size(); ++i)
        QTest::newRow(label(entries[i]).constData()) << i;
}

void HostileInputs::enter(QLineEdit *field, const QString &text)
{
    const bool typeable = text.size() <= 300 && std::all_of(text.begin(), text.end(), [](QChar c) {
                              return c.unicode() >= 0x20 && c.unicode() < 0x7F;
                          });
    // Clearing first makes both paths start from an empty field.
    field->clear();
    if (typeable)
        QTest::keyClicks(field, text);
    else
        field->setText(text);
}

void HostileInputs::typeKeys(QWidget *widget, const QString &text, int limit)
{
    QString typed = text.left(limit);
    // Cutting at the limit can split a surrogate pair, so a lone high half at the end is dropped.
    if (!typed.isEmpty() && typed.back().isHighSurrogate())
        typed.chop(1);
    for (qsizetype i = 0; i < typed.size();) {
        // A high surrogate and the low one after it go out together as one key event carrying the
        // whole character.
        const qsizetype length = typed[i].isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, typed.mid(i, length), Qt::NoModifier);
        i += length;
    }
}
