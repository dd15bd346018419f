#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// The shared table of hostile inputs (tests/data/hostile-inputs.txt): quotes, statement fragments, column
// names, wildcards, line breaks, right-to-left and combining characters, emoji and a 10,000-character text.
// Every window's tests type them into their fields. The file format is described at its top.
class HostileInputs
{
public:
    // Every entry, in file order. A malformed file stops the test run.
    static QStringList all();
    // A short printable name for a test row: the entry escaped as in the file, cut to 40 characters.
    static QByteArray label(const QString &text);
    // The entries of `lines` (the file's lines); an error text for the first malformed line, else empty.
    static QStringList parse(const QStringList &lines, QString &error);

    // The rows of a data-driven test over the whole table: column "index", one row per entry named by its label.
    static void addRows();
    // Puts `text` into a field as a user would: typed key by key where QTest can (printable ASCII, not too long
    // to wait for), else set at once; the field's change signal fires either way.
    static void enter(QLineEdit *field, const QString &text);
    // Sends the first `limit` characters of `text` to `widget` as key presses carrying each character, also
    // control characters and characters beyond the basic plane, which QTest::keyClicks cannot send.
    static void typeKeys(QWidget *widget, const QString &text, int limit);
};
