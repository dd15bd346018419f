#pragma once

#include <QString>

// Where the program keeps its settings file and, unless the settings name another, its database.
//
// A program run from a folder it may write keeps its settings file beside itself, as it always has, so that the
// folder can be copied or moved whole. An installed program, in a folder only the system may change, keeps each
// user's settings in that user's configuration folder and their database in the user's data folder (the XDG base
// directories): saving the settings then works, and no two users share a remembered password. A program started
// from the folder it was installed to counts as installed even when it could write there (run by root), so that
// it never leaves files of its own among the system's.
class DataPlaces
{
public:
    // The program's folder inside the user's configuration and data folders.
    static inline const QString FolderName = QStringLiteral("vek-urenregistratie");
    static inline const QString DatabaseFileName = QStringLiteral("VEK Rozuvadovazivad.db");

    struct Folders
    {
        QString program;    // the folder of the running executable
        QString installed;  // the folder executables are installed to (empty: none)
        QString configHome; // the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config)
        QString dataHome;   // the user's data folder ($XDG_DATA_HOME, else ~/.local/share)
    };

    static DataPlaces decide(const Folders &folders);
    // The places of the running program, for the user who runs it.
    static DataPlaces ofThisProgram();

    // The program's folder in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache), where pictures drawn once
    // are kept for the next start.
    static QString userCacheFolder();

    // Whether the settings live in the user's folders rather than beside the program.
    bool perUser() const { return !m_userDatabase.isEmpty(); }
    const QString &settingsFile() const { return m_settingsFile; }
    // The user's own database file, used when the settings name no database; empty for a program whose settings
    // lie beside it.
    const QString &userDatabase() const { return m_userDatabase; }

private:
    QString m_settingsFile;
    QString m_userDatabase;
};
