#pragma once

#include <QString>
#include <QStringList>

// What the search and pick dialog looks for, and for each kind the statement, the name and key columns, the
// column title and the window caption (titles and captions in Dutch, to be translated).
class SearchKind
{
public:
    enum Kind { Customers, Projects, Activities, Users };

    // What a search restricts on: the user whose customers are listed, the customer whose projects and the
    // project whose activities are listed (0: no restriction).
    struct Scope
    {
        int user = 0;
        int customer = 0;
        int project = 0;
    };

    explicit SearchKind(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    // "klanten", "projecten", "activiteiten" or "gebruikers".
    QString name() const;
    QString nameField() const;
    QString keyField() const;
    QString title() const;
    QString caption() const;

    // The search statement. `filter` is matched anywhere in the upper-cased name; users ignore it.
    QStringList statement(const QString &filter, const Scope &scope) const;

    // The filter as the statement compares it: letters a-z upper-cased, every other character as typed (the
    // database's upper() changes only these letters too).
    static QString comparableFilter(const QString &filter);

private:
    Kind m_kind;
};
