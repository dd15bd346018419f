#pragma once

#include <QMessageBox>
#include <QString>

// The real message boxes, answered the way a person answers them: while the program's own box is open
// (and its timers keep running), the person reads it for a while and then presses a button. Installs the
// program's real message service for its lifetime and puts the service in use before back afterwards.
class PersonAtTheBox
{
public:
    explicit PersonAtTheBox(int readingMs = 1000);
    ~PersonAtTheBox();
    PersonAtTheBox(const PersonAtTheBox &) = delete;
    PersonAtTheBox &operator=(const PersonAtTheBox &) = delete;

    // The answer for the next boxes, a question's Yes or No; for the question about unsaved work Yes saves, No
    // throws the work away and Cancel stays; Escape is the key pressed on the box (an error or information box
    // is closed with its only button whatever else is set here).
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    // The texts of the boxes answered so far, in order.
    QStringList texts;

private:
    void watch();

    int m_readingMs;
    class MessageService *m_previous;
    class QTimer *m_watcher;
    bool m_reading = false;
};
