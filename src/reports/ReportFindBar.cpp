/*
 * Builds the find row from a text field, previous and next buttons, a match label and a close
 * button. It turns clicks and keys in the field into signals, and the searching is left to whoever
 * handles them. The row starts hidden. open() shows it; closing by button or Escape hides it and
 * emits closed().
 */
#include "ReportFindBar.h"

#include "PreviewToolButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
constexpr int LongestText = 100;
} // namespace

ReportFindBar::ReportFindBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelFind"));
    LabelFind = new QLabel(QStringLiteral("Zoek naar"), this);
    LabelFind->setObjectName(QStringLiteral("LabelFind"));
    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditFind->setProperty("tag", -1);
    EditFind->setMaxLength(LongestText);
    EditFind->setMinimumWidth(220);
    // The filter lets Enter, Shift+Enter and Escape in the field act as find commands before the
    // field handles them.
    EditFind->installEventFilter(this);
    LabelFind->setBuddy(EditFind);
    BtnFindPrevious = previewToolButton(this, QStringLiteral("BtnFindPrevious"), QStringLiteral("find-previous"),
                                        QStringLiteral("Vorige treffer"));
    BtnFindNext = previewToolButton(this, QStringLiteral("BtnFindNext"), QStringLiteral("find-next"),
                                    QStringLiteral("Volgende treffer"));
    LabelFound = new QLabel(this);
    LabelFound->setObjectName(QStringLiteral("LabelFound"));
    LabelFound->setProperty("tag", -1);
    LabelFound->setMinimumWidth(90);
    BtnFindClose =
        previewToolButton(this, QStringLiteral("BtnFindClose"), QStringLiteral("close"), QStringLiteral("Sluiten"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(LabelFind);
    row->addWidget(EditFind);
    row->addWidget(BtnFindPrevious);
    row->addWidget(BtnFindNext);
    row->addWidget(LabelFound);
    row->addStretch();
    row->addWidget(BtnFindClose);

    connect(BtnFindPrevious, &QToolButton::clicked, this, &ReportFindBar::previousRequested);
    connect(BtnFindNext, &QToolButton::clicked, this, &ReportFindBar::nextRequested);
    connect(BtnFindClose, &QToolButton::clicked, this, &ReportFindBar::closeRow);
    // textEdited fires only when the user types, not when the text is set in code.
    connect(EditFind, &QLineEdit::textEdited, this, &ReportFindBar::textEdited);
    // Hidden until open() is called.
    hide();
}

QString ReportFindBar::text() const
{
    return EditFind->text();
}

void ReportFindBar::open()
{
    show();
    EditFind->setFocus();
    EditFind->selectAll();
}

void ReportFindBar::setFound(const QString &found)
{
    LabelFound->setText(found);
}

bool ReportFindBar::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the find field are taken; every other event passes to the base filter.
    if (watched == EditFind && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                emit previousRequested();
            else
                emit nextRequested();
            // Consumed, so the field does not also get the key.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            closeRow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ReportFindBar::closeRow()
{
    // Hidden before closed() is emitted, so handlers already see the row gone.
    hide();
    emit closed();
}
