/*
 * Keeps an INI text as its list of lines, so comments, blank lines and unknown lines come back
 * unchanged. parse() splits the bytes into lines and remembers the line end, value() and
 * setValue() find a section by scanning for its header and take the lines up to the next header as
 * its body, and toBytes() joins the lines again. Only the first section of a given name is read or
 * written.
 */
#include "IniFile.h"

namespace {

// A trimmed line wrapped in brackets; the name inside is trimmed too, so "[ Main ]" names Main.
std::optional<QString> sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// A value is written between double quotes when its blanks or quotes would otherwise not survive reading.
QString quotedIfNeeded(const QString &value)
{
    if (value.isEmpty())
        return value;
    // Quotes are added only for a leading or trailing blank or a leading quote; an inner quote, as
    // in a"b, reads back unchanged without them.
    const bool needs = value.front().isSpace() || value.back().isSpace() || value.front() == QLatin1Char('"');
    return needs ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

QString unquoted(const QString &value)
{
    // Strips exactly one pair: a value written as "a" with its quotes was quoted again, as ""a"",
    // and so reads back as "a" with them.
    if (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile IniFile::parse(const QByteArray &content)
{
    IniFile ini;
    // A single CR LF anywhere makes the whole file be written back with CR LF.
    if (content.contains("\r\n"))
        ini.m_lineEnd = "\r\n";
    QString text = QString::fromUtf8(content);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The final line end is dropped so it does not become an extra empty line; toBytes() puts one
    // after every line, the last included.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Empty text keeps no lines, since splitting it would give one empty line.
    if (!text.isEmpty())
        ini.m_lines = text.split(QLatin1Char('\n'));
    return ini;
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int headerLine) const
{
    int i = headerLine + 1;
    // A body ends at the next header or at the end of the file, so the result may equal the line
    // count.
    while (i < m_lines.size() && !sectionName(m_lines[i]))
        ++i;
    return i;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const QString &line = m_lines[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without "=" and comment lines are skipped, so ";a=b" never matches the key ";a".
        if (eq < 0 || isComment(line.trimmed()))
            continue;
        if (sameName(line.left(eq).trimmed(), key))
            return unquoted(line.mid(eq + 1).trimmed());
    }
    return std::nullopt;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // The key is written as the caller spells it, so a key first found under another case takes
    // the caller's case.
    const QString line = key + QLatin1Char('=') + quotedIfNeeded(value);
    int header = findSection(section);
    if (header < 0) {
        // A blank line parts a new section from the text above it, unless that text already ends
        // blank.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(line);
        return;
    }
    const int end = sectionEnd(header);
    int lastEntry = header;
    for (int i = header + 1; i < end; ++i) {
        const QString &existing = m_lines[i];
        // Blank lines do not move lastEntry, so a new key lands right after the section's last
        // non-blank line, ahead of blank lines that part it from the next section; comments count
        // as entries.
        if (existing.trimmed().isEmpty())
            continue;
        lastEntry = i;
        const qsizetype eq = existing.indexOf(QLatin1Char('='));
        if (eq >= 0 && !isComment(existing.trimmed()) && sameName(existing.left(eq).trimmed(), key)) {
            m_lines[i] = line;
            return;
        }
    }
    // lastEntry still at the header means the body holds only blanks, and the key goes right under
    // the header.
    m_lines.insert(lastEntry + 1, line);
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    for (const QString &line : m_lines)
        out += line.toUtf8() + m_lineEnd;
    return out;
}
