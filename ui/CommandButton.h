// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A push button that Return and Enter press while it has the focus, as Space does,
// without ever being the window's default button, and that shows the focus with a
// dotted rectangle inside its edge.
#pragma once

#include <QPushButton>

namespace carrefour {

class CommandButton final : public QPushButton {
    Q_OBJECT

public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace carrefour
