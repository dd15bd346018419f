/*
 * Restores a backup over a database file. The backup must pass DatabaseCheck and must not be the
 * file itself. If the file or any of its SQLite companions exists, all of them are renamed to a
 * free aside name, and SqliteBackup then copies the backup into place. Only a successful copy
 * keeps the renames; otherwise SetAside renames them back. restore returns the aside name, which
 * is empty when nothing was set aside.
 */
#include "DatabaseRestore.h"

#include "DatabaseCheck.h"
#include "FolderSync.h"
#include "ReadOnlyDatabase.h"
#include "SqliteBackup.h"
#include "ToolError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <vector>

namespace DatabaseRestore {

namespace {

// The files SQLite keeps beside a database and that belong to it.
const QStringList Companions{QString(), QStringLiteral("-wal"), QStringLiteral("-journal"),
                             QStringLiteral("-shm")};

bool exists(const QString &path)
{
    const QFileInfo info(path);
    // A dangling symbolic link counts too, even though exists() follows links and reports it
    // missing.
    return info.exists() || info.isSymLink();
}

// A name beside `file` that neither it nor its companions have yet.
QString asideName(const QString &file)
{
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    // For data.db this gives data-replaced-<time>.db, then -2, -3 and so on before the suffix,
    // until neither the name nor any of its companions is taken.
    const QString stem = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral("-replaced-") +
                                                     QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    for (int number = 1;; ++number) {
        const QString candidate = stem + (number > 1 ? QStringLiteral("-%1").arg(number) : QString()) + suffix;
        bool free = true;
        for (const QString &companion : Companions)
            free = free && !exists(candidate + companion);
        if (free)
            return candidate;
    }
}

// The file and its companions renamed, undone when the restore does not complete.
class SetAside
{
public:
    SetAside(const QString &file, const QString &aside)
    {
        if (aside.isEmpty())
            return;
        for (const QString &companion : Companions) {
            if (!exists(file + companion))
                continue;
            // A failed rename puts back what was already moved before throwing, because a throw
            // from the constructor skips the destructor.
            if (!QFile::rename(file + companion, aside + companion)) {
                undo();
                throw ToolError(QStringLiteral("cannot rename %1 to %2").arg(file + companion, aside + companion));
            }
            m_moved.emplace_back(file + companion, aside + companion);
        }
    }
    ~SetAside()
    {
        if (!m_kept)
            undo();
    }
    // Not copyable, so the undo cannot run twice over one list of renames.
    SetAside(const SetAside &) = delete;
    SetAside &operator=(const SetAside &) = delete;

    void keep() { m_kept = true; }

private:
    void undo()
    {
        for (const auto &[from, to] : m_moved)
            QFile::rename(to, from);
    }

    std::vector<std::pair<QString, QString>> m_moved;
    bool m_kept = false;
};

} // namespace

QString restore(const QString &backup, const QString &file)
{
    const QStringList problems = DatabaseCheck::problems(backup);
    if (!problems.isEmpty())
        throw ToolError(QStringLiteral("%1 is not in order and is not restored: %2")
                            .arg(backup, problems.join(QStringLiteral("; "))));
    // Resolved paths are compared, so a link to the backup or another spelling of its path is also
    // refused, before anything is renamed.
    if (QFileInfo(backup).canonicalFilePath() == QFileInfo(file).canonicalFilePath())
        throw ToolError(QStringLiteral("%1 is the backup itself").arg(file));
    const ReadOnlyDatabase source(backup);
    // A log or journal left beside a missing file would be read into the restored one: it goes aside as well.
    bool occupied = false;
    for (const QString &companion : Companions)
        occupied = occupied || exists(file + companion);
    const QString aside = occupied ? asideName(file) : QString();
    // Made before the copy, so a failed copy or the throw below unwinds through it and the renamed
    // files go back.
    SetAside replaced(file, aside);
    QString error;
    if (SqliteBackup::copy(source.database(), file, error) != SqliteBackup::Result::Copied)
        throw ToolError(QStringLiteral("cannot restore %1 as %2: %3").arg(backup, file, error));
    replaced.keep();
    FolderSync::sync(QFileInfo(file).absolutePath());
    return aside;
}

} // namespace DatabaseRestore
