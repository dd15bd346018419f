#pragma once

#include "Configuration.h"

#include <QString>

// Reads and writes the program's settings file. Reading never fails hard: whatever cannot be read keeps its
// default. Writing is atomic, so a failed save leaves the previous file whole.
class ConfigurationFile
{
public:
    static inline const QString FileName = QStringLiteral("VEK_Urenregistratie.ini");
    static inline const QString LoadFailedMessage = QStringLiteral("Unable to load configuration.");
    static inline const QString SaveFailedMessage = QStringLiteral("Unable to save configuration.");

    explicit ConfigurationFile(QString path);

    // The settings file in the folder of the running program.
    static ConfigurationFile besideProgram();

    const QString &path() const { return m_path; }

    // Fills `configuration` from the file; an absent file or key leaves the default. Returns false when the
    // file exists but could not be read (the caller reports LoadFailedMessage).
    bool load(Configuration &configuration) const;

    // Writes every value, keeping any other lines of an existing file. Returns false when the file could
    // not be written or a text value holds a line break (the caller reports SaveFailedMessage); the previous
    // file is then left as it was.
    bool save(const Configuration &configuration) const;

private:
    QString m_path;
};
