#include "TFormMain.h"

#include "ConfigurationFile.h"
#include "HandlerGuard.h"
#include "MessageService.h"
#include "StatementLog.h"

#include <QApplication>
#include <QMdiArea>

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent), ZQueryTemp(m_connection.name())
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QApplication::applicationDisplayName());
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdiArea);
    resize(1200, 800);
    FormCreate();
}

void TFormMain::FormCreate()
{
    LoadConfiguration();
    if (!ConnectLocalDatabase())
        return;
    HandlerGuard::run([this] { StatementLog::ClearTable(ZQueryTemp, QStringLiteral("query_log")); });
}

void TFormMain::LoadConfiguration()
{
    if (!ConfigurationFile::besideProgram().load(m_configuration)) {
        MessageService::instance().beep();
        MessageService::instance().show(MessageService::Kind::Error, ConfigurationFile::LoadFailedMessage);
    }
}

bool TFormMain::ConnectLocalDatabase()
{
    if (m_connection.connectLocal(m_configuration.Databasefile))
        return true;
    MessageService::instance().beep();
    MessageService::instance().show(MessageService::Kind::Error, DatabaseConnection::ConnectFailedMessage);
    return false;
}
