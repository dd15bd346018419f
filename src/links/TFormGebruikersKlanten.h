#pragma once

#include "LinkWindow.h"

// The link window that links users to the customers they may book hours on.
class TFormGebruikersKlanten : public LinkWindow
{
    Q_OBJECT

public:
    explicit TFormGebruikersKlanten(Shell &shell);

    // What this window links and how it shows it.
    static LinkWindowDescription describe();
};
