/*
 * Drives DataGrid over a real test database table through NamesFixture, which owns the database, a
 * Statement on its connection and a shown grid bound to that statement. The grid and the statement
 * share one cursor. Moving it by a click, a requery or a direct statement call must leave the
 * selection and the statement's current record agreeing, and each move is reported by exactly one
 * currentRowChanged. Tests attach their signal spy after open when they want only later reports.
 */
#include "DataGrid.h"
#include "ApplicationLook.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "TestRegistry.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A grid over a small table of names with keys 1..n, ordered by name.
class NamesFixture
{
public:
    // Only Klnt_naam_org is given in the inserts; Klnt_seqnr comes from the table itself. Nothing
    // is opened here, so each test calls open.
    explicit NamesFixture(const QStringList &names) : statement(db.connectionName())
    {
        for (const QString &name : names)
            db.exec(QStringLiteral("insert into klanten (Klnt_naam_org) values ('%1')").arg(name));
        // Each column lists a title, a field and a width. The grid's third argument turns a text
        // into a bracketed form.
        grid =
            std::make_unique<DataGrid>(statement,
                                       QList<GridColumn>{{QStringLiteral("Naam"), QStringLiteral("Klnt_naam_org"), 150},
                                                         {QStringLiteral("Nr"), QStringLiteral("Klnt_seqnr"), 40}},
                                       [](const QString &text) { return QStringLiteral("[%1]").arg(text); });
        grid->resize(300, 200);
        grid->show();
    }

    void open(const QString &order = QStringLiteral("Klnt_naam_org"))
    {
        // reload receives the whole rebuild of the query as a function, so the grid can place
        // clearing and reopening the statement inside its own work. order is captured by value.
        grid->reload([this, order] {
            statement.clear();
            statement.add(QStringLiteral("select * from klanten"));
            statement.add(QStringLiteral("order by ") + order);
            statement.open();
        });
    }

    // Unlike open, this keeps the existing SQL text, so a descending order survives requeryOnKey.
    std::function<void()> reopen()
    {
        return [this] {
            statement.close();
            statement.open();
        };
    }

    QString currentName() const { return statement.text(QStringLiteral("Klnt_naam_org")); }
    int selectedRow() const
    {
        const auto rows = grid->selectionModel()->selectedRows();
        // Returns -1 when nothing is selected, the same value currentRowChanged reports for an
        // empty list.
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    // Declaration order matters. statement is built from db's connection name and grid is built on
    // statement, so members are constructed in this order and destroyed in reverse.
    TestDatabase db;
    Statement statement;
    std::unique_ptr<DataGrid> grid;
};

} // namespace

class DataGridTest : public QObject
{
    Q_OBJECT

private slots:
    void openingSelectsTheFirstRowAndReportsIt()
    {
        NamesFixture f({QStringLiteral("Cees"), QStringLiteral("Anna"), QStringLiteral("Bart")});
        // The spy is attached before open, so the report from opening itself is counted.
        QSignalSpy changed(f.grid.get(), &DataGrid::currentRowChanged);
        f.open();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), 0);
        QCOMPARE(f.currentName(), QStringLiteral("Anna"));
        QCOMPARE(f.selectedRow(), 0);
        // Model row 2 holds the third name in sorted order, shown as stored, without the brackets
        // the grid's text function adds.
        QCOMPARE(f.grid->model()->data(f.grid->model()->index(2, 0)).toString(), QStringLiteral("Cees"));
    }

    void anEmptyListReportsNoRow()
    {
        NamesFixture f({});
        QSignalSpy changed(f.grid.get(), &DataGrid::currentRowChanged);
        f.open();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), -1);
        QCOMPARE(f.selectedRow(), -1);
    }

    void clickingARowMovesTheCursor()
    {
        NamesFixture f({QStringLiteral("Anna"), QStringLiteral("Bart"), QStringLiteral("Cees")});
        f.open();
        // The spy starts after open, so only the click's report is counted.
        QSignalSpy changed(f.grid.get(), &DataGrid::currentRowChanged);
        const QRect cell = f.grid->visualRect(f.grid->model()->index(2, 0));
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), 2);
        QCOMPARE(f.currentName(), QStringLiteral("Cees"));
    }

    void requeryWalksToTheKeyAndReportsOnce_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<QString>("expected");
        // Keys: Anna 1, Bart 2, Cees 3.
        QTest::newRow("middle row") << QStringLiteral("Klnt_naam_org") << qint64(2) << QStringLiteral("Bart");
        // With DESC, key 1 (Anna) is the last row, so the walk must follow the reopened
        // statement's own order.
        QTest::newRow("descending order kept")
            << QStringLiteral("Klnt_naam_org DESC") << qint64(1) << QStringLiteral("Anna");
        // A key that never matches leaves the cursor on the last row, here Cees.
        QTest::newRow("no such key: last row")
            << QStringLiteral("Klnt_naam_org") << qint64(99) << QStringLiteral("Cees");
    }

    void requeryWalksToTheKeyAndReportsOnce()
    {
        QFETCH(QString, order);
        QFETCH(qint64, key);
        QFETCH(QString, expected);
        NamesFixture f({QStringLiteral("Anna"), QStringLiteral("Bart"), QStringLiteral("Cees")});
        f.open(order);
        QSignalSpy changed(f.grid.get(), &DataGrid::currentRowChanged);
        f.grid->requeryOnKey(f.reopen(), QStringLiteral("Klnt_seqnr"), key);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.currentName(), expected);
        // After the walk, the grid's selected row and the statement's recNo must agree.
        QCOMPARE(f.selectedRow(), f.statement.recNo());
    }

    void requerySeesRowsWrittenMeanwhile()
    {
        NamesFixture f({QStringLiteral("Bart")});
        f.open();
        // The new row gets key 2 and sorts before Bart, so requeryOnKey has to fetch fresh rows to
        // find it.
        f.db.exec(QStringLiteral("insert into klanten (Klnt_naam_org) values ('Anna')"));
        f.grid->requeryOnKey(f.reopen(), QStringLiteral("Klnt_seqnr"), 2);
        QCOMPARE(f.statement.recordCount(), 2);
        QCOMPARE(f.currentName(), QStringLiteral("Anna"));
    }

    void suspendedUpdatesReportOnceOnResume()
    {
        NamesFixture f({QStringLiteral("Anna"), QStringLiteral("Bart"), QStringLiteral("Cees")});
        f.open();
        QSignalSpy changed(f.grid.get(), &DataGrid::currentRowChanged);
        {
            // Suspensions nest. Leaving the inner scope reports nothing; only releasing the outer
            // one does.
            GridUpdatesSuspended held(f.grid.get());
            {
                GridUpdatesSuspended nested(f.grid.get());
                f.statement.last();
                f.grid->showCurrentRow();
            }
            QCOMPARE(changed.size(), 0);
            // The cursor moves last (row 2) and then prior (row 1); the single report on resume
            // carries only the final row.
            f.statement.prior();
        }
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), 1);
        QCOMPARE(f.selectedRow(), 1);
    }

    void lockedGridIgnoresTitleClicks()
    {
        NamesFixture f({QStringLiteral("Anna")});
        f.open();
        QSignalSpy titles(f.grid.get(), &DataGrid::titleClicked);
        // Emitting the header's sectionClicked directly acts as a click on column 1 without mouse
        // input.
        f.grid->horizontalHeader()->sectionClicked(1);
        f.grid->setLocked(true);
        QVERIFY(f.grid->isLocked());
        // While the grid is locked, this click on column 0 must not reach titleClicked.
        f.grid->horizontalHeader()->sectionClicked(0);
        f.grid->setLocked(false);
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles.first().first().toInt(), 1);
        // After unlocking, the test expects the grid's base colour to be
        // ApplicationLook::LightYellow.
        QCOMPARE(f.grid->palette().color(QPalette::Base), ApplicationLook::LightYellow);
    }

    void titleStylesReachTheHeader()
    {
        NamesFixture f({QStringLiteral("Anna")});
        f.open();
        f.grid->setTitleStyle(0, DataGrid::TitleStyle::BoldItalic);
        // The style must appear as the header model's FontRole data, which the view uses for the
        // header font.
        const QFont font = f.grid->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>();
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        QCOMPARE(f.grid->titleStyle(1), DataGrid::TitleStyle::Normal);
        // Field lookup ignores case and gives -1 for an unknown field.
        QCOMPARE(f.grid->columnOfField(QStringLiteral("klnt_seqnr")), 1);
        QCOMPARE(f.grid->columnOfField(QStringLiteral("Klnt_bestaat_niet")), -1);
    }
};

VEK_TEST_CLASS(DataGridTest)
#include "DataGridTest.moc"
