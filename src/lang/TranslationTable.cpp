/*
 * Builds one list of texts per language plus a hash from each text to its first row; translate
 * looks up the source text's row in the hash and reads that row from the target list.
 */
#include "TranslationTable.h"

void TranslationTable::load(int languageCount, const QVector<QStringList> &rows)
{
    // A count of 12 is cut to MaxLanguages (10) and a negative one to 0, which leaves the table
    // empty.
    languageCount = qBound(0, languageCount, MaxLanguages);
    m_lists = QVector<QStringList>(languageCount);
    m_firstRow = QVector<QHash<QString, int>>(languageCount);
    for (int p = 0; p < rows.size(); ++p) {
        for (int i = 0; i < languageCount; ++i) {
            const QString text = i < rows[p].size() ? rows[p][i] : QString();
            m_lists[i].append(text);
            // Only the first row is kept: with the same text on rows 2 and 5, lookups give row 2.
            if (!m_firstRow[i].contains(text))
                m_firstRow[i].insert(text, p);
        }
    }
}

QString TranslationTable::translate(const QString &text, int source, int target) const
{
    if (text.isEmpty())
        return QString();
    if (source < 1 || source > languageCount() || target < 1 || target > languageCount())
        return Missing;
    const auto found = m_firstRow[source - 1].constFind(text);
    if (found == m_firstRow[source - 1].cend())
        return Missing;
    const QString &translated = m_lists[target - 1][found.value()];
    return translated.isEmpty() ? Missing : translated;
}
