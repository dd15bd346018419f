/*
 * Checks that report and entry exports onto a nearly full disk fail with one error message and
 * leave no file. initTestCase mounts a 4m tmpfs, fills the database with a month of entries and
 * opens the preview and the entry export window. It then measures each output in a roomy temporary
 * folder. Each test row leaves only part of that size free and exports onto the small disk.
 * cleanup removes what a row left.
 */
#include "Clock.h"
#include "ReportFixture.h"
#include "ReportOutputs.h"
#include "ReportWindow.h"
#include "RunningProgram.h"
#include "SmallFileSystem.h"
#include "TFormMain.h"
#include "TFormUrenExporteren.h"
#include "TestRegistry.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <unistd.h>

using namespace ReportFixture;

namespace {

// Size in bytes; 0 for a missing file.
qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

// Exporting a report onto a disk that fills up: the user is told, and neither the chosen file nor a temporary
// file is left behind.
class ExportDiskFullTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningProgram> m_program;
    // Made in initTestCase and kept for the whole class; null when not running as root.
    std::unique_ptr<SmallFileSystem> m_disk;
    QPointer<QWidget> m_preview;
    QPointer<QWidget> m_entries; // the export of every entry
    // Sizes of each output written to a roomy folder: the whole output, and the first file of it.
    QHash<QString, qint64> m_size;
    QHash<QString, qint64> m_firstFileSize;
    // Counts the rows that filled the disk, reported by cleanupTestCase.
    int m_faults = 0;

    // Clears earlier messages and sets chosenFile to `path` before clicking, so each export's
    // messages and target stand on their own.
    void exportTo(const QString &button, const QString &path)
    {
        m_program->messages.reset();
        m_program->messages.chosenFile = path;
        QTest::mouseClick(m_preview->findChild<QToolButton *>(button), Qt::LeftButton);
    }
    // The same for the entry export window, whose buttons are push buttons instead of the
    // preview's tool buttons.
    void exportEntriesTo(const QString &button, const QString &path)
    {
        m_program->messages.reset();
        m_program->messages.chosenFile = path;
        QTest::mouseClick(m_entries->findChild<QPushButton *>(button), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        // QSKIP in initTestCase skips every test of the class.
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root; run the fault tests as root to fill a disk");
        m_disk = std::make_unique<SmallFileSystem>(QStringLiteral("4m"));
        QVERIFY2(m_disk->mounted(), qPrintable(QStringLiteral("cannot mount a tmpfs: ") + m_disk->error()));

        Clock::setFixed(QDateTime(QDate(2011, 7, 27), QTime(10, 0)));
        m_program = std::make_unique<RunningProgram>();
        TestDatabase &db = m_program->db;
        const int anna = addUser(db, QStringLiteral("Anna"));
        const int klant = addCustomer(db, QStringLiteral("Klant A"));
        const int project = addProject(db, QStringLiteral("Project 1"));
        const int ontwerp = addActivity(db, QStringLiteral("ONT"), QStringLiteral("Ontwerp"));
        // Enough entries for several pages.
        for (int day = 1; day <= 28; ++day)
            for (int hour = 8; hour < 13; ++hour)
                addEntry(db, anna, QStringLiteral("%1-07-2011").arg(day, 2, 10, QLatin1Char('0')),
                         QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')),
                         QStringLiteral("%1:00").arg(hour + 1, 2, 10, QLatin1Char('0')), klant, project, ontwerp,
                         QStringLiteral("Opmerking bij dag %1 uur %2").arg(day).arg(hour));
        // The entries are added before start(): 28 days × 5 one-hour slots gives 140 entries, 1 to
        // 28 July 2011.
        m_program->start();
        QVERIFY(m_program->login(QStringLiteral("beheerder"), QStringLiteral("welkom")));
        m_program->main().action(QStringLiteral("UrenPerGebruiker"))->trigger();
        auto *window = dynamic_cast<ReportWindow *>(m_program->child(QStringLiteral("TFormUrenPerGebruiker")));
        QVERIFY(window);
        window->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
        window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2011, 7, 1));
        window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2011, 7, 31));
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BtnPreview")), Qt::LeftButton);
        m_preview = window->previewWindow();
        QVERIFY(m_preview);

        // The outputs written where there is room, to know how much room each needs.
        QTemporaryDir roomy;
        for (const QString &button :
             {QStringLiteral("BtnPdf"), QStringLiteral("BtnExcel"), QStringLiteral("BtnJpeg")}) {
            // An output of several files writes them beside the chosen path, so every file in the
            // folder counts toward the total, and all are removed before the next button.
            exportTo(button, roomy.filePath(button));
            QVERIFY2(m_program->messages.messages.isEmpty(), qPrintable(m_program->messages.lastText()));
            const QStringList written = QDir(roomy.path()).entryList(QDir::Files, QDir::Name);
            QVERIFY(!written.isEmpty());
            qint64 total = 0;
            for (const QString &name : written)
                total += fileSize(roomy.filePath(name));
            m_size[button] = total;
            // The first file in name order gives the room for the "first" row of
            // exportOntoAFullDiskLeavesNothing.
            m_firstFileSize[button] = fileSize(roomy.filePath(written.first()));
            for (const QString &name : written)
                QFile::remove(roomy.filePath(name));
        }
        // A JPEG whose first file is smaller than its total has several files. The 3 MiB bound
        // (3145728 bytes) keeps it under the 4m disk.
        QVERIFY2(m_firstFileSize[QStringLiteral("BtnJpeg")] < m_size[QStringLiteral("BtnJpeg")],
                 "the report must have more than one page");
        QVERIFY(m_size[QStringLiteral("BtnJpeg")] < 3 * 1024 * 1024);

        // Every entry of the month, as a spreadsheet and as CSV.
        m_program->main().action(QStringLiteral("UrenExporteren"))->trigger();
        m_entries = m_program->child(QStringLiteral("TFormUrenExporteren"));
        QVERIFY(m_entries);
        m_entries->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
        m_entries->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2011, 7, 1));
        m_entries->findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2011, 7, 31));
        for (const QString &button : {QStringLiteral("BtnExcel"), QStringLiteral("BtnCsv")}) {
            const QString path = roomy.filePath(button + QStringLiteral(".dat"));
            exportEntriesTo(button, path);
            // A successful entry export shows exactly one information message, whereas the report
            // exports show none.
            QCOMPARE(m_program->messages.messages.size(), 1);
            QCOMPARE(m_program->messages.messages.first().first, MessageService::Kind::Information);
            // The "entries " prefix keeps these sizes apart from the report's BtnExcel.
            m_size[QStringLiteral("entries ") + button] = fileSize(path);
            QFile::remove(path);
        }
    }

    void cleanupTestCase()
    {
        if (m_program)
            qInfo("%d disk-full faults injected", m_faults);
        // The pointers are cleared and the program is destroyed before the disk it exported to,
        // and the system clock comes back last.
        m_preview.clear();
        m_entries.clear();
        m_program.reset();
        m_disk.reset();
        Clock::useSystem();
    }

    void exportOntoAFullDiskLeavesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("room"); // none, quarter, almost, first (room for the first file only)
        // Three outputs by three amounts of room, plus one JPEG row with room for the first file
        // only: ten rows.
        for (const auto &[button, fileName] :
             {std::pair{"BtnPdf", "uren.pdf"}, std::pair{"BtnExcel", "uren.xlsx"}, std::pair{"BtnJpeg", "uren.jpg"}})
            for (const char *room : {"none", "quarter", "almost"})
                QTest::addRow("%s %s", button, room) << button << fileName << room;
        QTest::newRow("BtnJpeg first page only") << "BtnJpeg"
                                                 << "uren.jpg"
                                                 << "first";
    }
    void exportOntoAFullDiskLeavesNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, fileName);
        QFETCH(QString, room);
        const qint64 size = m_size.value(button);
        // With a 200000-byte output, quarter leaves 50000 bytes, almost leaves 191808, and first
        // leaves the first file's size plus 8192.
        const qint64 free = room == QLatin1String("none")      ? 0
                            : room == QLatin1String("quarter") ? size / 4
                            : room == QLatin1String("almost")  ? size - 8192
                                                               : m_firstFileSize.value(button) + 8192;
        // Ensures a shortfall of more than 4096 bytes. For "first" this needs the files after the
        // first to total more than 12288 bytes.
        QVERIFY(free < size - 4096);
        QVERIFY(m_disk->leaveFree(free));
        QVERIFY(m_disk->available() < size);
        ++m_faults;

        exportTo(button, m_disk->path(fileName));
        QCOMPARE(m_program->messages.lastText(), ReportOutputs::WriteFailedMessage);
        QCOMPARE(m_program->messages.messages.size(), 1);
        QCOMPARE(m_program->messages.messages.first().first, MessageService::Kind::Error);
        // The chosen file and any temporary file must be gone from the small disk.
        const QStringList left = m_disk->leftOver();
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left behind: ") + left.join(QStringLiteral(", "))));
    }

    void entryExportOntoAFullDiskLeavesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("percent"); // of the room the file needs
        for (const char *button : {"BtnExcel", "BtnCsv"})
            for (int percent : {0, 25, 75})
                QTest::addRow("%s %d%%", button, percent) << button << percent;
    }
    void entryExportOntoAFullDiskLeavesNothing()
    {
        QFETCH(QString, button);
        QFETCH(int, percent);
        // A percentage of the measured size: a 40000-byte CSV at 25 leaves 10000 bytes free, at 0
        // none.
        const qint64 size = m_size.value(QStringLiteral("entries ") + button);
        // Above 8192, a row at 75 percent still leaves the disk more than 2048 bytes short.
        QVERIFY(size > 8192);
        QVERIFY(m_disk->leaveFree(size * percent / 100));
        QVERIFY(m_disk->available() < size);
        ++m_faults;

        exportEntriesTo(button, m_disk->path(QStringLiteral("uren.dat")));
        QCOMPARE(m_program->messages.lastText(), ReportOutputs::WriteFailedMessage);
        QCOMPARE(m_program->messages.messages.size(), 1);
        QCOMPARE(m_program->messages.messages.first().first, MessageService::Kind::Error);
        const QStringList left = m_disk->leftOver();
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left behind: ") + left.join(QStringLiteral(", "))));
    }

    // Runs after each test function and row, removing what was left on the small disk so a failed
    // row cannot leave the next one short of room.
    void cleanup()
    {
        if (m_disk)
            for (const QString &name : m_disk->leftOver())
                QFile::remove(m_disk->path(name));
    }
};

VEK_TEST_CLASS(ExportDiskFullTest)
#include "ExportDiskFullTest.moc"
