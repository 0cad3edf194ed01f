// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A signal head Feux(i): a frame without caption, the toolkit's frame border on the
// button face, holding three lamps and, for two heads, an arrow. Assistive
// technology reads the head's description rather than its lamps.
#pragma once

#include <QFrame>

namespace carrefour {

class SignalHead final : public QFrame {
    Q_OBJECT

public:
    explicit SignalHead(QWidget* parent);
};

} // namespace carrefour
