// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The drawing on the window's surface: the road letters, the turn arrows picture
// and the road markings, as items in a drawing order that bringToFront() changes.
// Everything else of the window lies above the surface. Assistive technology sees
// only its named items (AccessibleNamedItems).
#pragma once

#include <QWidget>

namespace carrefour {

class Surface final : public QWidget {
    Q_OBJECT

public:
    // Builds the items in their first order: Shape1(0) to Shape1(9), then the letters
    // Label1(0) and Label1(1), then the turn arrows FlecheJaune.
    explicit Surface(QWidget* parent);

    // Raises `item`, one of the surface's items, above all the others.
    void bringToFront(QWidget* item);

    // Shape1(index), 0 to 9; null for another index.
    QWidget* marking(int index) const;

    // The items from the lowest to the highest.
    QList<QWidget*> drawingOrder() const;
};

} // namespace carrefour
