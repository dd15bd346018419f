#pragma once

#include "MessageService.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Records every beep and message instead of showing it, and answers questions as scripted. Installed for its
// lifetime.
class FakeMessageService : public MessageService
{
public:
    FakeMessageService();
    ~FakeMessageService() override;

    void beep() override { ++beeps; }
    bool show(Kind kind, const QString &text) override;
    // Records the question among the messages, as a question, and answers from `saveAnswers`.
    SaveChoice askToSave(const QString &text) override;
    // Records the request and answers with `chosenFile` (empty: cancelled).
    QString openFileName(const QString &caption, const QString &start, const QString &filter) override;
    // Records the request and answers with `chosenFile` (empty: cancelled).
    QString saveFileName(const QString &caption, const QString &suggested, const QString &filter) override;

    // Answers for the next questions, in order; when none are left, questions are answered with `defaultAnswer`.
    QList<bool> answers;
    bool defaultAnswer = true;
    // Answers for the next questions about unsaved work; when none are left, `defaultSaveAnswer`: the work is
    // thrown away, as closing a window did before it asked.
    QList<SaveChoice> saveAnswers;
    SaveChoice defaultSaveAnswer = SaveChoice::Discard;

    QString chosenFile;
    // (start, filter) of every file chooser asked for.
    QList<QPair<QString, QString>> fileRequests;
    // (caption, suggested, filter) of every request for a file to write.
    QList<QStringList> saveRequests;

    int beeps = 0;
    QList<QPair<Kind, QString>> messages;

    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().second; }
    void reset();
};
