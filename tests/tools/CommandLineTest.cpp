/*
 * Runs each executable as a child process once per row built by answers_data, and checks how it
 * answers its command line. Each row gives the program, its arguments, the exit code, and the
 * opening expected on either standard output or standard error; answers then requires the other
 * stream to be empty. The executables are looked up in the test binary's own folder and run with
 * the temporary folder as working folder.
 */
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QtTest>

// Both executables answer --help and --version on standard output and refuse what they do not know on standard
// error with exit status 2, without reaching the window system.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // the opening of standard output; standard error is then empty
        QTest::addColumn<QString>("error");  // the opening of standard error; standard output is then empty

        // The four help and version spellings and one unknown option are added for both
        // executables, ten rows in all. The rows after the loop cover refusals that apply to only
        // one of the two.
        for (const char *program : {"vek-urenregistratie", "vek-database"}) {
            const QString name = QString::fromLatin1(program);
            const QString usage = "usage: " + name;
            // VEK_VERSION is joined to the neighbouring literals at compile time, so it must
            // expand to a string literal. The trailing newline makes the check fail if anything
            // follows the version on its line.
            const QString version = name + " " VEK_VERSION "\n";
            QTest::addRow("%s --help", program) << name << QStringList{"--help"} << 0 << usage << QString();
            QTest::addRow("%s -h", program) << name << QStringList{"-h"} << 0 << usage << QString();
            QTest::addRow("%s --version", program) << name << QStringList{"--version"} << 0 << version << QString();
            QTest::addRow("%s -v", program) << name << QStringList{"-v"} << 0 << version << QString();
            QTest::addRow("%s, unknown option", program)
                << name << QStringList{"--colour"} << 2 << QString() << name + ": unknown option --colour";
        }
        const QString program = QStringLiteral("vek-urenregistratie");
        const QString tool = QStringLiteral("vek-database");
        QTest::newRow("vek-urenregistratie, an argument")
            << program << QStringList{"uren.db"} << 2 << QString() << program + ": unexpected argument uren.db";
        QTest::newRow("vek-database, nothing")
            << tool << QStringList{} << 2 << QString() << tool + ": no command given";
        QTest::newRow("vek-database, unknown command")
            << tool << QStringList{"make", "uren.db"} << 2 << QString() << tool + ": unknown command make";
        QTest::newRow("vek-database create, unknown option")
            << tool << QStringList{"create", "uren.db", "--colour"} << 2 << QString()
            << tool + ": unknown or incomplete option --colour";
    }

    void answers()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);

        QProcess process;
        // No display: a program that reached the window system before reading its options would abort here.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // With the display variables removed, forcing xcb makes a GUI application fail to connect
        // instead of falling back to another platform plugin.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QDir::tempPath());
        process.start(QDir(QCoreApplication::applicationDirPath()).filePath(program), arguments);
        // waitForFinished returns false after 30 seconds without an exit, or when the executable
        // could not be started.
        QVERIFY(process.waitForFinished(30000));
        const QString standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString standardError = QString::fromLocal8Bit(process.readAllStandardError());

        // A crash would make exitCode meaningless, so a normal exit is checked first.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        QVERIFY2(standardOutput.startsWith(output), qPrintable(standardOutput));
        QVERIFY2(standardError.startsWith(error), qPrintable(standardError));
        // An empty expected opening passes startsWith for any text, so the stream that should stay
        // silent is compared with the empty string separately.
        if (output.isEmpty())
            QCOMPARE(standardOutput, QString());
        if (error.isEmpty())
            QCOMPARE(standardError, QString());
    }
};

VEK_TEST_CLASS(CommandLineTest)
#include "CommandLineTest.moc"
