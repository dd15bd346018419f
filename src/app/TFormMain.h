#pragma once

#include "Configuration.h"
#include "DatabaseConnection.h"
#include "Statement.h"

#include <QMainWindow>

class QMdiArea;

// The program's multi-document main window. It owns the settings read at start-up and the one database
// connection for the whole run.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormMain(QWidget *parent = nullptr);

    Configuration &configuration() { return m_configuration; }
    DatabaseConnection &connection() { return m_connection; }
    QMdiArea *mdiArea() const { return m_mdiArea; }

private:
    void FormCreate();
    void LoadConfiguration();
    bool ConnectLocalDatabase();

    Configuration m_configuration;
    DatabaseConnection m_connection;
    Statement ZQueryTemp;
    QMdiArea *m_mdiArea = nullptr;
};
