// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The drawing on the window's surface: the road markings, the road letters and the turn
// arrows picture, painted by the surface itself in a drawing order that bringToFront()
// changes. Everything else of the window lies above the surface. Assistive technology sees
// only its named items (AccessibleNamedItems): the letters and the turn arrows, each an
// interface of its own (AccessibleSurfaceItem) made when it is first asked for.
#pragma once

#include <QAccessible>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <array>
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
    ~Surface() override;

    // Raises `item` above all the others; an item the surface does not hold changes nothing.
    void bringToFront(SurfaceItem item);

    // Where `item` is drawn, in the surface's pixels; an empty rectangle for an item it does
    // not hold.
    static QRect itemRect(SurfaceItem item);

    // The items from the lowest to the highest.
    const std::vector<SurfaceItem>& drawingOrder() const { return m_order; }

    // The items assistive technology is offered, in this order: the letters, the turn arrows.
    static constexpr std::array<SurfaceItem, 3> NamedItems = {{{SurfaceItem::Kind::Letter, 0},
                                                               {SurfaceItem::Kind::Letter, 1},
                                                               {SurfaceItem::Kind::TurnArrows, 0}}};
    // The interface of NamedItems[index], made on the first call and kept as long as the
    // surface; null for another index.
    QAccessibleInterface* namedItemInterface(std::size_t index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QPainter&)> m_above;
    std::vector<SurfaceItem> m_order;
    QFont m_letterFont;
    QPixmap m_turnArrows;
    mutable std::array<QAccessible::Id, NamedItems.size()> m_namedFaces{};
};

} // namespace carrefour
