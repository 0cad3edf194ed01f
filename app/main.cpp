// carrefour: opens the crossroads window and runs until it is closed or stopped.
#include "Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    carrefour::Form1 window;
    window.show();
    return QApplication::exec();
}
