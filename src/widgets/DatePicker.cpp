/*
 * Builds a named date field with a pop-up calendar, shown in the long date format of the locale in
 * use, and painted light yellow.
 */
#include "DatePicker.h"

#include "ApplicationLook.h"

#include <QDateEdit>
#include <QLocale>

namespace DatePicker {

QDateEdit *create(const QString &name, QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setProperty("tag", -1);
    picker->setCalendarPopup(true);
    // QLocale() takes the default locale at the moment the picker is made, so a later locale
    // change does not reach it.
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    picker->setMinimumWidth(186);
    ApplicationLook::makeLightYellow(picker);
    return picker;
}

} // namespace DatePicker
