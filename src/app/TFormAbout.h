#pragma once

#include "ChildWindow.h"

// Who made the program, with its version and a mail and a web link handed to the system's own programs.
class TFormAbout : public ChildWindow
{
    Q_OBJECT

public:
    static inline const QString MailAddress = QStringLiteral("info@vek-urenregistratie.nl");
    static inline const QString WebAddress = QStringLiteral("https://www.vek-urenregistratie.nl");

    explicit TFormAbout(Shell &shell);
};
