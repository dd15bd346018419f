#include "FirstStart.h"

#include "ConfigurationFile.h"
#include "DatabaseBuilder.h"
#include "MessageService.h"
#include "MessageText.h"
#include "ShippedTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString ToolName = QStringLiteral("vek-database");

// Beeps and shows a message as the main window's ShowDialog does, translated by the shipped rows: the database
// whose table would translate it does not exist yet.
bool tell(MessageService::Kind kind, const QString &text, const QStringList &values, int language)
{
    MessageService::instance().beep();
    return MessageService::instance().show(kind,
                                           MessageText::fill(ShippedTranslations::translate(text, language), values));
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

FirstStart::FirstStart(DataPlaces places, QString databaseTool)
    : m_places(std::move(places)), m_databaseTool(std::move(databaseTool))
{
}

QString FirstStart::findDatabaseTool()
{
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(ToolName));
    if (beside.isFile() && beside.isExecutable())
        return beside.filePath();
    return QStandardPaths::findExecutable(ToolName);
}

void FirstStart::run() const
{
    if (!m_places.perUser())
        return;
    const ConfigurationFile settings(m_places.settingsFile());
    // The main window saves the settings into this folder after a login; it has to exist by then.
    QDir().mkpath(QFileInfo(settings.path()).absolutePath());

    Configuration configuration;
    configuration.Databasefile.clear();
    // A file that cannot be read is told by the main window when it reads the settings.
    if (!settings.load(configuration) || configuration.ExternalDatabase)
        return;
    if (configuration.Databasefile.isEmpty()) {
        // Settings without a database point at the user's own one from now on.
        configuration.Databasefile = m_places.userDatabase();
        if (!settings.save(configuration)) {
            MessageService::instance().beep();
            MessageService::instance().show(MessageService::Kind::Error, ConfigurationFile::SaveFailedMessage);
            return;
        }
    }
    if (configuration.Databasefile != m_places.userDatabase() || QFileInfo::exists(configuration.Databasefile))
        return;
    const bool wanted =
        tell(MessageService::Kind::Question,
             QStringLiteral("Er is nog geen database. Een nieuwe, lege database maken in %1? U meldt zich daarna aan "
                            "als %2 met het wachtwoord %3."),
             {shownPath(configuration.Databasefile), DatabaseOptions::DefaultAdminName,
              DatabaseOptions::DefaultAdminPassword},
             configuration.Language);
    if (wanted)
        makeDatabase(configuration.Databasefile, configuration.Language);
}

void FirstStart::makeDatabase(const QString &file, int language) const
{
    if (m_databaseTool.isEmpty()) {
        tell(MessageService::Kind::Error,
             QStringLiteral("Het databaseprogramma %1 is niet gevonden, dus de database %2 is niet gemaakt."),
             {ToolName, shownPath(file)}, language);
        return;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QProcess tool;
    tool.start(m_databaseTool, {QStringLiteral("create"), file});
    const bool finished = tool.waitForFinished(ToolTimeoutMs);
    if (finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        return;
    if (!finished) {
        tool.kill();
        tool.waitForFinished();
    }
    QString reason = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
    if (reason.isEmpty())
        reason = tool.errorString();
    tell(MessageService::Kind::Error, QStringLiteral("Het databaseprogramma kon de database %1 niet maken: %2"),
         {shownPath(file), reason}, language);
}
