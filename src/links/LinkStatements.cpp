/*
 * Turns a LinkWindowDescription and keys into the lines of the select, insert and delete
 * statements of a link window. notLinked and linked share items and differ only in the " in " or "
 * not in " condition of the subquery.
 */
#include "LinkStatements.h"

#include "LinkWindowDescription.h"

QStringList LinkStatements::notLinked(qint64 ownerKey, const QString &sortKey) const
{
    return items(QStringLiteral(" not in "), ownerKey, sortKey);
}

QStringList LinkStatements::linked(qint64 ownerKey, const QString &sortKey) const
{
    return items(QStringLiteral(" in "), ownerKey, sortKey);
}

QStringList LinkStatements::items(const QString &condition, qint64 ownerKey, const QString &sortKey) const
{
    const LinkWindowDescription &d = m_description;
    // With item key Klnt_seqnr and " not in ", head is "where Klnt_seqnr not in (", and the
    // subquery's closing parenthesis is appended to its last line.
    const QString head = QStringLiteral("where ") + d.itemKeyField + condition + QStringLiteral("(");
    // The inner select's "from" and "where" stand under its "select".
    const QString indent(head.size(), QLatin1Char(' '));
    return {QStringLiteral("select *"),
            QStringLiteral("from ") + d.itemTable,
            head + QStringLiteral("select ") + d.linkItemColumn,
            indent + QStringLiteral("from ") + d.linkTable,
            indent + QStringLiteral("where ") + d.linkOwnerColumn + QStringLiteral(" = ") + QString::number(ownerKey) +
                QStringLiteral(")"),
            QStringLiteral("order by ") + sortKey};
}

QStringList LinkStatements::insert(qint64 ownerKey, qint64 itemKey) const
{
    const LinkWindowDescription &d = m_description;
    // The owner key comes first and the item key second, in the order of the column list above.
    return {QStringLiteral("insert into ") + d.linkTable,
            QStringLiteral("(") + d.linkOwnerColumn + QStringLiteral(", ") + d.linkItemColumn + QStringLiteral(")"),
            QStringLiteral("values("),
            QString::number(ownerKey) + QStringLiteral(","),
            QString::number(itemKey),
            QStringLiteral(")")};
}

QStringList LinkStatements::remove(qint64 ownerKey, qint64 itemKey) const
{
    const LinkWindowDescription &d = m_description;
    // The column names are padded so that the two "=" signs line up.
    const int width = qMax(d.linkOwnerColumn.size(), d.linkItemColumn.size());
    return {QStringLiteral("delete from ") + d.linkTable,
            QStringLiteral("where ") + d.linkOwnerColumn.leftJustified(width) + QStringLiteral(" = ") +
                QString::number(ownerKey),
            QStringLiteral("and   ") + d.linkItemColumn.leftJustified(width) + QStringLiteral(" = ") +
                QString::number(itemKey)};
}
