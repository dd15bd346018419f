#pragma once

#include "LinkWindow.h"

// The link window that links customers to their projects.
class TFormKlantenProjecten : public LinkWindow
{
    Q_OBJECT

public:
    explicit TFormKlantenProjecten(Shell &shell);

    // What this window links and how it shows it.
    static LinkWindowDescription describe();
};
