#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// The find row of the preview: the text to find, the next and the previous match, how many matches there are,
// and closing the row. In the field Enter asks for the next match, Shift+Enter for the one before, and Escape
// closes the row.
class ReportFindBar : public QWidget
{
    Q_OBJECT

public:
    explicit ReportFindBar(QWidget *parent);

    QString text() const;
    // Shows the row with the field ready for typing, its text selected.
    void open();
    // Where the shown match stands among all, for example "3 van 12"; empty for none.
    void setFound(const QString &found);

signals:
    void nextRequested();
    void previousRequested();
    void textEdited();
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeRow();

    QLabel *LabelFind = nullptr;
    QLineEdit *EditFind = nullptr;
    QToolButton *BtnFindPrevious = nullptr;
    QToolButton *BtnFindNext = nullptr;
    QLabel *LabelFound = nullptr;
    QToolButton *BtnFindClose = nullptr;
};
