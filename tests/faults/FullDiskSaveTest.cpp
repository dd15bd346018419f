#include "DatabaseFault.h"
#include "HourFixture.h"
#include "MessageText.h"
#include "SmallFileSystem.h"
#include "StatementLog.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <unistd.h>

namespace {

// A window of the program brought up to the moment before "Opslaan": it is open with a new row entered.
struct SaveCase
{
    QWidget *(*enter)(HourFixture &);
    // Counts the rows that the save writes.
    const char *countSaved;
};

QWidget *openMaintenanceWindow(HourFixture &f, const char *action, const char *kind)
{
    f.program.start();
    if (!f.program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")))
        return nullptr;
    f.program.main().action(QString::fromLatin1(action))->trigger();
    QWidget *window = f.program.child(QString::fromLatin1(kind));
    if (window)
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BtnToevoegen1")), Qt::LeftButton);
    return window;
}

void typeInto(QWidget *window, const char *edit, const QString &text)
{
    QTest::keyClicks(window->findChild<QLineEdit *>(QString::fromLatin1(edit)), text);
}

QWidget *enterHourEntry(HourFixture &f)
{
    if (!f.open(QStringLiteral("Piet")))
        return nullptr;
    f.click("BtnToevoegen1");
    f.typeTime("CB2", QStringLiteral("18:30"));
    return f.window;
}
const char *const EntrySaved = "select count(*) from urenregistratie where Uren_tijd_tot = '18:30'";

QWidget *enterCustomer(HourFixture &f)
{
    QWidget *window = openMaintenanceWindow(f, "Klanten", "TFormKlanten");
    if (window)
        typeInto(window, "Edit1", QStringLiteral("Gamma BV"));
    return window;
}
const char *const CustomerSaved = "select count(*) from klanten where Klnt_naam_org = 'Gamma BV'";

// The users window opens a statement before it writes: its check that name and password are unique.
QWidget *enterUser(HourFixture &f)
{
    QWidget *window = openMaintenanceWindow(f, "Gebruikers", "TFormGebruikers");
    if (window) {
        typeInto(window, "Edit1", QStringLiteral("Joop"));
        typeInto(window, "Edit2", QStringLiteral("joop"));
    }
    return window;
}
const char *const UserSaved = "select count(*) from gebruikers where Gebr_naam = 'Joop'";

// The message of a full disk in `language`, as the translation table of `db` holds it.
QString diskFull(TestDatabase &db, int language)
{
    QSqlQuery query(db.connection().database());
    query.prepare(QStringLiteral("select Lang%1 from app_lang where Lang1 = ?").arg(language));
    query.addBindValue(DatabaseFault::message(DatabaseFault::Kind::DiskFull));
    return query.exec() && query.next()
               ? MessageText::fill(query.value(0).toString(), {QStringLiteral("database or disk is full")})
               : QString();
}

QStringList shownTexts(const FakeMessageService &messages)
{
    QStringList texts;
    for (const auto &[kind, text] : messages.messages)
        texts << text;
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(SaveCase)

// Saving onto a disk that is full: one failed save shows one message, and the same save works once there is
// room again.
class FullDiskSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root; run the fault tests as root to fill a disk");
    }

    void saveOnAFullDiskShowsOneMessage_data()
    {
        QTest::addColumn<SaveCase>("save");
        QTest::addColumn<int>("language");
        QTest::newRow("hour window") << SaveCase{&enterHourEntry, EntrySaved} << 1;
        QTest::newRow("customers window") << SaveCase{&enterCustomer, CustomerSaved} << 2;
        QTest::newRow("users window") << SaveCase{&enterUser, UserSaved} << 3;
    }
    void saveOnAFullDiskShowsOneMessage()
    {
        QFETCH(SaveCase, save);
        QFETCH(int, language);
        SmallFileSystem disk(QStringLiteral("4m"));
        QVERIFY2(disk.mounted(), qPrintable(QStringLiteral("cannot mount a tmpfs: ") + disk.error()));
        HourFixture f(language);
        const QString path = disk.path(QStringLiteral("uren.db"));
        QVERIFY(f.program.db.copyTo(path));
        f.program.configuration.Databasefile = path;
        QWidget *window = save.enter(f);
        QVERIFY(window);
        auto *button = window->findChild<QPushButton *>(QStringLiteral("BtnOpslaan1"));
        QVERIFY(button->isEnabled());

        QVERIFY(disk.leaveFree(0));
        f.program.messages.reset();
        QTest::mouseClick(button, Qt::LeftButton);
        // The statement log could not be written either; that is not told on its own.
        QCOMPARE(shownTexts(f.program.messages), QStringList{diskFull(f.program.db, language)});
        QCOMPARE(f.program.messages.beeps, 1);
        QVERIFY(button->isEnabled());

        // With room again the same save goes through without a word.
        QVERIFY(disk.leaveFree(1024 * 1024));
        f.program.messages.reset();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(shownTexts(f.program.messages), QStringList());
        DatabaseConnection check;
        QVERIFY(check.connectLocal(path));
        QSqlQuery count(check.database());
        QVERIFY(count.exec(QString::fromLatin1(save.countSaved)) && count.next());
        QCOMPARE(count.value(0).toInt(), 1);
    }

    void readingOnAFullDiskTellsOnceThatTheLogFailed()
    {
        SmallFileSystem disk(QStringLiteral("4m"));
        QVERIFY2(disk.mounted(), qPrintable(QStringLiteral("cannot mount a tmpfs: ") + disk.error()));
        HourFixture f;
        const QString path = disk.path(QStringLiteral("uren.db"));
        QVERIFY(f.program.db.copyTo(path));
        f.program.configuration.Databasefile = path;
        f.program.start();
        QVERIFY(f.program.login(QStringLiteral("Piet"), HourFixture::Password));

        QVERIFY(disk.leaveFree(0));
        f.program.messages.reset();
        // Opening the hour window reads the defaults and the week: each reading fails to be logged.
        f.program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
        QCOMPARE(shownTexts(f.program.messages), QStringList{StatementLog::FailedMessage});
        auto *window = qobject_cast<TFormUrenregistratie *>(f.program.child(QStringLiteral("TFormUrenregistratie")));
        QVERIFY(window);
        QCOMPARE(window->weekList().recordCount(), 2);
    }
};

VEK_TEST_CLASS(FullDiskSaveTest)
#include "FullDiskSaveTest.moc"
