#pragma once

#include <QString>

// Every message box and beep of the program goes through one replaceable service. The program shows real
// boxes; tests install a fake that records each message and answers as scripted, so no test blocks on a box.
class MessageService
{
public:
    enum class Kind { Error = 1, Information = 2, Question = 3 };
    // The answers to the question asked before work that is not yet saved would be left: save it, throw it
    // away, or stay with it (also when the box is closed without an answer).
    enum class SaveChoice { Save, Discard, Stay };

    virtual ~MessageService() = default;

    virtual void beep() = 0;
    // Shows `text`; returns true for OK and for Yes.
    virtual bool show(Kind kind, const QString &text) = 0;
    // Asks the question `text` about work not yet saved.
    virtual SaveChoice askToSave(const QString &text) = 0;
    // Asks for an existing file to open, starting at `start`; `filter` in Qt's form, for example
    // "SQLite Database (*.db)". Returns the chosen file's full path, or the empty text when the user cancels.
    virtual QString openFileName(const QString &caption, const QString &start, const QString &filter)
    {
        Q_UNUSED(caption)
        Q_UNUSED(start)
        Q_UNUSED(filter)
        return QString();
    }
    // Asks for the name of a file to write, proposing `suggested`; `filter` as for openFileName. Returns the
    // chosen file's full path, or the empty text when the user cancels.
    virtual QString saveFileName(const QString &caption, const QString &suggested, const QString &filter)
    {
        Q_UNUSED(caption)
        Q_UNUSED(suggested)
        Q_UNUSED(filter)
        return QString();
    }

    // The service in use; the real one until another is installed. Installing nullptr restores the real one.
    static MessageService &instance();
    static void install(MessageService *service);
};
