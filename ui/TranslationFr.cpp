// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Loading the toolkit's French catalogue from the toolkit's translations folder. It
// is read there rather than built into the program: the catalogue is the toolkit's,
// under the toolkit's licence, and its package keeps it in step with the toolkit. The web
// build alone, whose toolkit is linked in, carries it inside.
#include "TranslationFr.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace carrefour {

bool installFrench(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* translator = new QTranslator(&application);
    // Where the program has no file system of the toolkit's (in a web browser), the catalogue
    // is built into it.
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(":/translations")}) {
        if (translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"),
                             QStringLiteral("_"), folder)) {
            return QCoreApplication::installTranslator(translator);
        }
    }
    delete translator;
    return false;
}

} // namespace carrefour
