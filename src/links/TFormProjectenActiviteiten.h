#pragma once

#include "LinkWindow.h"

// The link window that links active projects to their activities.
class TFormProjectenActiviteiten : public LinkWindow
{
    Q_OBJECT

public:
    explicit TFormProjectenActiviteiten(Shell &shell);

    // What this window links and how it shows it.
    static LinkWindowDescription describe();
};
