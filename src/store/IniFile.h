#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// An INI text as Windows programs write it: "[section]" headers and "key=value" lines. Section and key
// names are compared without regard to case, blanks around names and values are ignored, and a value
// between double quotes keeps its blanks. Lines the program does not know are kept as they are, and the
// line ends of the original text (LF or CR LF) are kept when it is written back.
class IniFile
{
public:
    static IniFile parse(const QByteArray &content);

    std::optional<QString> value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    QByteArray toBytes() const;

private:
    int findSection(const QString &section) const;
    int sectionEnd(int headerLine) const;

    QStringList m_lines;
    QByteArray m_lineEnd = "\n";
};
