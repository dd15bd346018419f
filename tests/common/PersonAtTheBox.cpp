#include "PersonAtTheBox.h"

#include "MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

PersonAtTheBox::PersonAtTheBox(int readingMs)
    : m_readingMs(readingMs), m_previous(&MessageService::instance()), m_watcher(new QTimer)
{
    MessageService::install(nullptr);
    // A box opens inside the handler that asks; the watcher, running in the box's own event loop, notices it.
    m_watcher->setInterval(20);
    QObject::connect(m_watcher, &QTimer::timeout, m_watcher, [this] { watch(); });
    m_watcher->start();
}

PersonAtTheBox::~PersonAtTheBox()
{
    delete m_watcher;
    MessageService::install(m_previous);
}

void PersonAtTheBox::watch()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || m_reading)
        return;
    m_reading = true;
    QTimer::singleShot(m_readingMs, box, [this, box] {
        texts << box->text();
        m_reading = false;
        if (answer == QMessageBox::Escape) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // The program's boxes have buttons of their own words; a question's are told apart by their role.
        const QList<QMessageBox::ButtonRole> roles =
            answer == QMessageBox::No       ? QList{QMessageBox::NoRole, QMessageBox::DestructiveRole}
            : answer == QMessageBox::Cancel ? QList{QMessageBox::RejectRole}
                                            : QList{QMessageBox::YesRole, QMessageBox::AcceptRole};
        QAbstractButton *button = box->buttons().value(0);
        for (QAbstractButton *candidate : box->buttons())
            if (roles.contains(box->buttonRole(candidate)))
                button = candidate;
        button->click();
    });
}
