// carrefour: opens the crossroads window and runs until it is closed or stopped. It takes no
// command line: the toolkit's own options aside, arguments are ignored.
#include "BuildInfo.h"
#include "Form1.h"
#include "Strings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(carrefour::toQString(carrefour::build::ApplicationName));
    QApplication::setApplicationVersion(carrefour::toQString(carrefour::build::Version));
    QGuiApplication::setDesktopFileName(carrefour::toQString(carrefour::build::DesktopFileName));

    carrefour::Form1 window;
    window.show();
    return QApplication::exec();
}
