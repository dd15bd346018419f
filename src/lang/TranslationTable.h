#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The program's texts in every language: one list per language, position p of each list holding the same
// row. A hash index per language finds a text's first row at once, with the same result as searching the
// list from the start.
class TranslationTable
{
public:
    static inline const QString Missing = QStringLiteral("##########");
    static constexpr int MaxLanguages = 10;

    // Replaces the contents; `rows` hold one text per language, missing cells count as empty.
    void load(int languageCount, const QVector<QStringList> &rows);

    int languageCount() const { return int(m_lists.size()); }
    int rowCount() const { return m_lists.isEmpty() ? 0 : int(m_lists.first().size()); }

    // `text` written in language `source`, in language `target` (both counted from 1). The empty text stays
    // empty; a text without a (non-empty) translation gives Missing.
    QString translate(const QString &text, int source, int target) const;

private:
    QVector<QStringList> m_lists;
    QVector<QHash<QString, int>> m_firstRow;
};
