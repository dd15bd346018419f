#pragma once

#include <QString>
#include <QStringList>

struct LinkWindowDescription;

// The statements of a link window as lines of text. Keys are written in decimal.
class LinkStatements
{
public:
    explicit LinkStatements(const LinkWindowDescription &description) : m_description(description) {}

    // The items not linked to the owner, in the order of `sortKey` (a field, or a field and " DESC").
    QStringList notLinked(qint64 ownerKey, const QString &sortKey) const;
    // The items linked to the owner.
    QStringList linked(qint64 ownerKey, const QString &sortKey) const;
    QStringList insert(qint64 ownerKey, qint64 itemKey) const;
    // Removes every link row of the pair, duplicates included.
    QStringList remove(qint64 ownerKey, qint64 itemKey) const;

private:
    QStringList items(const QString &condition, qint64 ownerKey, const QString &sortKey) const;

    const LinkWindowDescription &m_description;
};
