// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Loading the toolkit's French catalogue from the resources.
#include "TranslationFr.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace carrefour {

bool installFrench(QCoreApplication& application) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/translations/qtbase_fr.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace carrefour
