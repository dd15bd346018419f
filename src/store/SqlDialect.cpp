#include "SqlDialect.h"

#include <QSqlDatabase>
#include <QStringList>

namespace SqlDialect {

namespace {

// Every table of the schema, spelled as the schema spells it.
const QStringList SchemaTables{QStringLiteral("gebruikers"),        QStringLiteral("klanten"),
                               QStringLiteral("projecten"),         QStringLiteral("activiteiten"),
                               QStringLiteral("urenregistratie"),   QStringLiteral("gebruikers_klanten"),
                               QStringLiteral("klanten_projecten"), QStringLiteral("projecten_activiteiten"),
                               QStringLiteral("Query_log"),         QStringLiteral("app_lang")};

} // namespace

QString tableName(const QString &connectionName, const QString &name)
{
    if (QSqlDatabase::database(connectionName, false).driverName() != QLatin1String("QMYSQL"))
        return name;
    for (const QString &table : SchemaTables)
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    return name;
}

} // namespace SqlDialect
