// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Painting of the picture box and its focus ring.
#include "PictureBox.h"

#include <QPainter>

namespace carrefour {

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // The picture fills the box exactly, so the ring covers its outer pixels rather than
    // moving anything.
    QPainter painter(this);
    const QRect inside = contentsRect();
    const QColor ring = palette().color(QPalette::Highlight);
    painter.fillRect(QRect(inside.left(), inside.top(), inside.width(), FocusRing), ring);
    painter.fillRect(
        QRect(inside.left(), inside.bottom() - FocusRing + 1, inside.width(), FocusRing), ring);
    painter.fillRect(QRect(inside.left(), inside.top(), FocusRing, inside.height()), ring);
    painter.fillRect(
        QRect(inside.right() - FocusRing + 1, inside.top(), FocusRing, inside.height()), ring);
}

} // namespace carrefour
