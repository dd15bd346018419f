/*
 * Runs the program's main window inside a test against a test database. The constructor points the
 * settings at that database. start writes the settings to a file and opens the window, and login
 * fills in and submits the login window. stop destroys the window, and child gives null while none
 * is running.
 */
#include "RunningProgram.h"

#include "ConfigurationFile.h"
#include "TFormMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

RunningProgram::RunningProgram(const DatabaseOptions &options) : db(options)
{
    configuration.Databasefile = db.path();
}

RunningProgram::~RunningProgram() = default;

QString RunningProgram::configurationPath() const
{
    return m_configurationFolder.filePath(ConfigurationFile::FileName);
}

void RunningProgram::start(bool waitForLogin)
{
    // An unwritable settings file ends the run, since the program could not then start against the
    // test database.
    if (!ConfigurationFile(configurationPath()).save(configuration))
        qFatal("cannot write the test settings file");
    startOn(configurationPath(), waitForLogin);
}

void RunningProgram::startOn(const QString &settingsPath, bool waitForLogin)
{
    m_main = std::make_unique<TFormMain>(settingsPath);
    m_main->show();
    // A start that takes longer than five seconds only warns, so the test goes on and fails
    // through its own checks.
    if (!QTest::qWaitFor([this] { return m_main->hasStarted(); }, 5000))
        qWarning("the program did not start");
    if (waitForLogin && !QTest::qWaitFor([this] { return child(QStringLiteral("TFormAanmelden")) != nullptr; }, 5000))
        qWarning("the login window did not open");
}

void RunningProgram::stop()
{
    m_main.reset();
}

QWidget *RunningProgram::child(const QString &kind) const
{
    return m_main ? m_main->childWindow(kind) : nullptr;
}

bool RunningProgram::login(const QString &name, const QString &password, bool remember)
{
    QWidget *window = child(QStringLiteral("TFormAanmelden"));
    if (!window) {
        // With no login window open, the window is opened through the menu action.
        m_main->action(QStringLiteral("Aanmelden"))->trigger();
        window = child(QStringLiteral("TFormAanmelden"));
    }
    if (!window)
        return false;
    window->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(name);
    window->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(password);
    window->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(remember);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    // Runs pending deferred deletions, so a login window that closed itself is gone before the
    // check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return child(QStringLiteral("TFormAanmelden")) == nullptr;
}
