/*
 * Drives a link window through the same event paths a user takes. It finds the controls by object
 * name (ComboBox1, DBGrid1, DBGrid2 and SpeedButton1 to 4) and sends them synthetic key and mouse
 * events with QTest. The getters return whatever findChild gives, which is null when no child of
 * that name and type exists. The click helpers compute points in viewport coordinates from the
 * grid's or header's geometry. column and enabledButtons turn the visible state into plain strings
 * that tests can compare.
 */
#include "LinkWindowDriver.h"

#include "DataGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QToolButton>
#include <QtTest>

QComboBox *LinkWindowDriver::owners() const
{
    return m_window->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
}

DataGrid *LinkWindowDriver::notLinked() const
{
    return m_window->findChild<DataGrid *>(QStringLiteral("DBGrid1"));
}

DataGrid *LinkWindowDriver::linked() const
{
    return m_window->findChild<DataGrid *>(QStringLiteral("DBGrid2"));
}

QToolButton *LinkWindowDriver::button(int number) const
{
    return m_window->findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(number));
}

void LinkWindowDriver::chooseOwner(int index) const
{
    // Each arrow key moves the current index by one, so the combo passes through every owner in
    // between. For example, going from index 0 to 2 takes two Down presses.
    QComboBox *combo = owners();
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

void LinkWindowDriver::chooseOwner(const QString &name) const
{
    const int index = owners()->findText(name);
    // On failure QVERIFY2 reports the missing name and returns from this helper before any key is
    // sent.
    QVERIFY2(index >= 0, qPrintable(name));
    chooseOwner(index);
}

void LinkWindowDriver::clickRow(DataGrid *grid, int row) const
{
    // visualRect is in viewport coordinates, so the click goes to the viewport, at the centre of
    // the row's first cell.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

namespace {

// A double-click as the mouse makes it: press and release, press again with the double-click, release.
void doubleClickAt(DataGrid *grid, const QPoint &point)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
    // The closing release ends the second press, so the grid is not left with the button held
    // down.
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, point);
}

} // namespace

void LinkWindowDriver::doubleClickRow(DataGrid *grid, int row) const
{
    doubleClickAt(grid, grid->visualRect(grid->model()->index(row, 0)).center());
}

void LinkWindowDriver::doubleClickBelowRows(DataGrid *grid) const
{
    // This point is half the first column's width in from the left and 10 pixels above the
    // viewport's bottom edge; the check proves no row covers it, which needs a grid tall enough
    // for its rows to end above that line.
    const QPoint below(grid->columnWidth(0) / 2, grid->viewport()->height() - 10);
    QVERIFY(!grid->indexAt(below).isValid());
    doubleClickAt(grid, below);
}

void LinkWindowDriver::clickTitle(DataGrid *grid, const QString &field) const
{
    QHeaderView *header = grid->horizontalHeader();
    // columnOfField gives a negative value for a field the grid does not show; the check stops the
    // helper before it clicks anywhere.
    const int column = grid->columnOfField(field);
    QVERIFY2(column >= 0, qPrintable(field));
    // sectionViewportPosition includes horizontal scrolling, so the point is the centre of the
    // column's title as it is drawn right now.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

void LinkWindowDriver::press(int number) const
{
    QTest::mouseClick(button(number), Qt::LeftButton);
}

QStringList LinkWindowDriver::column(DataGrid *grid, const QString &field)
{
    QStringList texts;
    // Texts come from the statement model's text(), which gives the formatted cell text, for rows
    // 0 to rowCount() - 1 of the view's model.
    const int c = grid->columnOfField(field);
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->statementModel()->text(row, c);
    return texts;
}

QString LinkWindowDriver::enabledButtons() const
{
    QString state;
    // Character n of the result is SpeedButton n; "0011", for example, means only buttons 3 and 4
    // are enabled.
    for (int number = 1; number <= 4; ++number)
        state += button(number)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return state;
}
