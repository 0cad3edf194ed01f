// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Return and Enter on a focused button, and its focus mark.
#include "CommandButton.h"

#include <QKeyEvent>
#include <QPainter>

namespace carrefour {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    // Default and auto-default buttons are pressed by Return typed anywhere in a dialog,
    // and the style gives them a wider frame: neither is wanted.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // The style's own mark is a faint tint; a dotted line in the caption's colour,
    // clear of the caption, reads on any button face.
    constexpr int Inset = 3;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::ButtonText), 0, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(Inset, Inset, -Inset - 1, -Inset - 1));
}

} // namespace carrefour
