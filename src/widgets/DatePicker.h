#pragma once

class QDateEdit;
class QString;
class QWidget;

// The program's date picker: a date field with a calendar to pop up, in the long date format, light yellow as
// an entry to be filled. Its text is a date, never translated.
namespace DatePicker {

QDateEdit *create(const QString &name, QWidget *parent);

} // namespace DatePicker
