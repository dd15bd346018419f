#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The translation rows kept in the repository: a tab-separated UTF-8 text whose first line names the
// languages and whose further lines hold one program text in every language. "\t", "\n" and "\\" inside a
// cell stand for a tab, a line break and a backslash.
struct TranslationFile
{
    QStringList languages;
    QVector<QStringList> rows;

    static constexpr int MaxLanguages = 10;

    // Parses `content`; on a malformed text returns false and describes the first fault in `error`.
    static bool parse(const QByteArray &content, TranslationFile &file, QString &error);
};
