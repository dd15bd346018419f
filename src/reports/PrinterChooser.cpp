/*
 * Holds the print dialog as a service: instance() returns the chooser last installed. When none is
 * installed, it returns a static chooser that shows a modal QPrintDialog over the active window
 * and reports whether it was accepted.
 */
#include "PrinterChooser.h"

#include <QApplication>
#include <QPrintDialog>

namespace {

class PrintDialogChooser : public PrinterChooser
{
public:
    bool choose(QPrinter &printer) override
    {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    }
};

PrinterChooser *installed = nullptr;

} // namespace

PrinterChooser &PrinterChooser::instance()
{
    static PrintDialogChooser real;
    return installed ? *installed : real;
}

void PrinterChooser::install(PrinterChooser *chooser)
{
    installed = chooser;
}
