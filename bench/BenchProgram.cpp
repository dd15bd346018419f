#include "BenchProgram.h"

#include "ApplicationLook.h"
#include "BenchData.h"
#include "TFormMain.h"
#include "Timing.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Counts the paint events of one window and its children.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    int takeCount() { return std::exchange(m_count, 0); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == m_window || m_window->isAncestorOf(static_cast<QWidget *>(watched))))
            ++m_count;
        return false;
    }

private:
    QWidget *m_window;
    int m_count = 0;
};

// A message box during a measurement means it went wrong, and nobody is there to answer it: the measurement
// ends with the box's text.
class MessageBoxAlarm : public QObject
{
public:
    MessageBoxAlarm() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (const auto *box = qobject_cast<QMessageBox *>(watched))
                qFatal("the program showed a message: %s", qPrintable(box->text()));
        return false;
    }
};

} // namespace

BenchProgram::BenchProgram(const QString &settingsPath)
    : m_alarm(std::make_unique<MessageBoxAlarm>()), m_main(start(settingsPath))
{
    // The program opens its database once its window has been painted.
    if (!QTest::qWaitFor([this] { return m_main->hasStarted(); }, 10000))
        qFatal("the program did not start");
}

BenchProgram::~BenchProgram() = default;

std::unique_ptr<TFormMain> BenchProgram::start(const QString &settingsPath)
{
    // The steps of main(), with the settings file named instead of the one beside the program.
    QApplication::setApplicationDisplayName(QStringLiteral("VEK Rozuvadovazivad"));
    ApplicationLook::apply();
    auto main = std::make_unique<TFormMain>(settingsPath);
    main->show();
    return main;
}

void BenchProgram::login()
{
    const auto loginWindow = [this] { return m_main->childWindow(QStringLiteral("TFormAanmelden")); };
    if (!QTest::qWaitFor([&] { return loginWindow() != nullptr; }, 10000))
        qFatal("the login window did not open");
    QWidget *window = loginWindow();
    window->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(BenchData::UserName);
    window->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(BenchData::Password);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (loginWindow())
        qFatal("the login failed");
    letPaint(m_main.get());
}

QWidget *BenchProgram::open(const QString &action, const QString &kind)
{
    m_main->action(action)->trigger();
    QWidget *window = m_main->childWindow(kind);
    if (!window)
        qFatal("action %s opened no %s", qPrintable(action), qPrintable(kind));
    return window;
}

void BenchProgram::close(QWidget *child)
{
    child->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BenchProgram::runDelayedRefresh(QWidget *window)
{
    auto *timer = window->findChild<QTimer *>(QStringLiteral("Timer1"));
    if (!timer)
        qFatal("%s has no refresh timer", qPrintable(window->objectName()));
    timer->setInterval(0);
    while (timer->isActive())
        QCoreApplication::processEvents();
}

double BenchProgram::repaintWhole(QWidget *window)
{
    // Every control is marked first: the window's repaint alone leaves out an opaque child that is not marked
    // itself, such as a list's rows.
    const Timing::Stopwatch watch;
    for (QWidget *control : window->findChildren<QWidget *>())
        control->update();
    window->repaint();
    return watch.milliseconds();
}

void BenchProgram::letPaint(QWidget *window)
{
    PaintCounter paints(window);
    do
        QCoreApplication::processEvents();
    while (paints.takeCount() > 0);
}
