#include "ApplicationLook.h"
#include "TFormMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("VEK Rozuvadovazivad"));
    ApplicationLook::apply();
    TFormMain FormMain;
    FormMain.show();
    return QApplication::exec();
}
