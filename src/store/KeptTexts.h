#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

// The texts of one column of a reading, found again by the bytes the database stores them as: a name, a date or a
// time that a column repeats row after row is converted once and the very same QString handed out again. A column
// of texts that hardly repeat (remarks) stops keeping new ones at MaxKept.
class KeptTexts
{
public:
    // The text stored as `stored`; `make` converts it when it was not seen before.
    template <typename Make> QString text(QByteArrayView stored, Make make)
    {
        const size_t hash = qHash(stored);
        const auto known = m_texts.constFind(hash);
        if (known != m_texts.constEnd() && known->stored == stored)
            return known->text;
        // A text whose hash another text holds is not kept: the first one stays. The bytes are copied before
        // `make` runs, which may move them (SQLite converts a value in its own place).
        const bool keep = known == m_texts.constEnd() && m_texts.size() < MaxKept;
        const QByteArray kept = keep ? stored.toByteArray() : QByteArray();
        QString made = make();
        if (keep)
            m_texts.insert(hash, Kept{kept, made});
        return made;
    }

private:
    static constexpr int MaxKept = 4096;
    struct Kept
    {
        QByteArray stored;
        QString text;
    };
    QHash<size_t, Kept> m_texts;
};
