/*
 * Stands in for the program's message service during a test. It records each beep, message and
 * file request, and answers questions from scripted lists in order, falling back to the defaults
 * when a list runs out. Constructing it installs it and destroying it installs no service, so it
 * must outlive the code it answers for.
 */
#include "FakeMessageService.h"

FakeMessageService::FakeMessageService()
{
    MessageService::install(this);
}

FakeMessageService::~FakeMessageService()
{
    MessageService::install(nullptr);
}

bool FakeMessageService::show(Kind kind, const QString &text)
{
    messages.append({kind, text});
    // Only questions use up a scripted answer; every other kind reports true.
    if (kind != Kind::Question)
        return true;
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

MessageService::SaveChoice FakeMessageService::askToSave(const QString &text)
{
    messages.append({Kind::Question, text});
    return saveAnswers.isEmpty() ? defaultSaveAnswer : saveAnswers.takeFirst();
}

QString FakeMessageService::openFileName(const QString &caption, const QString &start, const QString &filter)
{
    Q_UNUSED(caption)
    fileRequests.append({start, filter});
    return chosenFile;
}

QString FakeMessageService::saveFileName(const QString &caption, const QString &suggested, const QString &filter)
{
    saveRequests << QStringList{caption, suggested, filter};
    return chosenFile;
}

// The chosen file and the default answers are kept.
void FakeMessageService::reset()
{
    beeps = 0;
    messages.clear();
    answers.clear();
    saveAnswers.clear();
    fileRequests.clear();
    saveRequests.clear();
}
