// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The bell where every platform the toolkit offers has a bell of its own (Windows, macOS).
#include "Bell.h"

#include <QApplication>

namespace carrefour {

Bell::Bell(QObject* parent)
    : QObject(parent)
    , m_ring(&QApplication::beep) {
}

} // namespace carrefour
