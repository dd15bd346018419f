#pragma once

#include "ServerIdentity.h"

#include <QList>
#include <QString>
#include <QStringList>

class StatementError;

// What keeps the program from starting on its database file, told in the user's words: what is wrong, with the
// file named, what to do about it and, for the expert, the database's own text. The texts are written in Dutch
// like every text of the program; each part is translated on its own, with its values put in afterwards.
class StartupProblem
{
public:
    struct Part
    {
        QString text;
        QStringList values;
    };

    // The connection could not be opened on `databaseFile`; `databaseText` is the database's reason.
    static StartupProblem notOpened(const QString &databaseFile, const QString &databaseText,
                                    const QString &settingsFile);
    // A start-up statement on the opened `databaseFile` failed; it works on `table`.
    static StartupProblem statementFailed(const QString &databaseFile, const QString &table,
                                          const StatementError &error, const QString &settingsFile);

    // The external server chosen in the settings could not be reached, or a start-up statement on it failed;
    // `databaseText` is the server's reason.
    static StartupProblem serverFailed(const QString &databaseText, const QString &settingsFile);
    // The server `address` answered but was refused for `verdict`: it did not prove, with TLS and a certificate of
    // the authority `authorityFile`, to be the server it was opened to.
    static StartupProblem serverNotTrusted(ServerIdentity::Verdict verdict, const QString &address,
                                           const QString &authorityFile, const QString &databaseText,
                                           const QString &settingsFile);

    const QList<Part> &parts() const { return m_parts; }

private:
    StartupProblem(Part problem, Part advice, const QString &databaseText);

    QList<Part> m_parts;
};
