// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// carrefour: opens the crossroads window and runs until it is closed or stopped. It takes no
// command line: every argument is ignored, the toolkit's own options (-style, -reverse,
// -geometry …) included; the toolkit's environment variables still apply.
#include "Bell.h"
#include "BuildInfo.h"
#include "Form1.h"
#include "PageHost.h"
#include "Strings.h"
#include "TranslationFr.h"

#include <QApplication>

int main(int, char* argv[]) {
    // The toolkit reads its options from the arguments it is given: it is given the
    // program's name alone. Both must live as long as the application.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    QApplication::setApplicationName(carrefour::toQString(carrefour::build::ApplicationName));
    QApplication::setApplicationVersion(carrefour::toQString(carrefour::build::Version));
    QGuiApplication::setDesktopFileName(carrefour::toQString(carrefour::build::DesktopFileName));
    carrefour::installFrench(application);

    carrefour::Bell bell;
    carrefour::Form1 window([&bell] { bell.ring(); });
    carrefour::connectHost(window);
    window.show();
    return QApplication::exec();
}
