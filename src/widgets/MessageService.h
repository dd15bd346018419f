#pragma once

#include <QString>

// Every message box and beep of the program goes through one replaceable service. The program shows real
// boxes; tests install a fake that records each message and answers as scripted, so no test blocks on a box.
class MessageService
{
public:
    enum class Kind { Error = 1, Information = 2, Question = 3 };

    virtual ~MessageService() = default;

    virtual void beep() = 0;
    // Shows `text`; returns true for OK and for Yes.
    virtual bool show(Kind kind, const QString &text) = 0;

    // The service in use; the real one until another is installed. Installing nullptr restores the real one.
    static MessageService &instance();
    static void install(MessageService *service);
};
