#pragma once

class QPrinter;

// The print dialog as one replaceable service: the program shows the real dialog, tests install a chooser
// that answers at once, so no test blocks on a dialog.
class PrinterChooser
{
public:
    virtual ~PrinterChooser() = default;

    // Lets the user choose the printer and its options, starting at the default printer. False when cancelled.
    virtual bool choose(QPrinter &printer) = 0;

    // The chooser in use; the real dialog until another is installed. Installing nullptr restores it.
    static PrinterChooser &instance();
    static void install(PrinterChooser *chooser);
};
