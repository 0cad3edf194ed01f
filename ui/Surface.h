// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The drawing on the window's surface: the road markings, the road letters and the turn
// arrows picture, painted by the surface itself in a drawing order that bringToFront()
// changes. Everything else of the window lies above the surface. Assistive technology sees
// only its named items (AccessibleNamedItems): the letters and the turn arrows, through children
// that hold their texts, names, places and picture and leave the painting to the surface.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

namespace carrefour {

// One of the surface's items: Shape1(index), Label1(index) or FlecheJaune (index 0).
struct SurfaceItem {
    enum class Kind { Marking, Letter, TurnArrows };
    Kind kind;
    std::size_t index;
    bool operator==(const SurfaceItem&) const = default;
};

class Surface final : public QWidget {
    Q_OBJECT

public:
    // Builds the items in their first order: Shape1(0) to Shape1(9), then the letters
    // Label1(0) and Label1(1), then the turn arrows FlecheJaune. `above` paints what lies
    // above them all (the signal heads), after them at every paint.
    explicit Surface(QWidget* parent, std::function<void(QPainter&)> above = {});

    // Raises `item` above all the others; an item the surface does not hold changes nothing.
    void bringToFront(SurfaceItem item);

    // Where `item` is drawn, in the surface's pixels; an empty rectangle for an item it does
    // not hold.
    static QRect itemRect(SurfaceItem item);

    // The items from the lowest to the highest.
    const std::vector<SurfaceItem>& drawingOrder() const { return m_order; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QPainter&)> m_above;
    std::vector<SurfaceItem> m_order;
    QFont m_letterFont;
    QPixmap m_turnArrows;
};

} // namespace carrefour
