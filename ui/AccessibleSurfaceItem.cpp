// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A painted letter's or the turn arrows' place in the accessibility tree.
#include "AccessibleSurfaceItem.h"

#include "Layout.h"
#include "Strings.h"

#include <QWindow>

namespace carrefour {

AccessibleSurfaceItem::AccessibleSurfaceItem(const Surface* surface, SurfaceItem item)
    : m_surface(surface)
    , m_item(item) {
}

bool AccessibleSurfaceItem::isValid() const {
    return !m_surface.isNull();
}

QWindow* AccessibleSurfaceItem::window() const {
    return m_surface ? m_surface->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleSurfaceItem::parent() const {
    return m_surface ? QAccessible::queryAccessibleInterface(const_cast<Surface*>(m_surface.data()))
                     : nullptr;
}

QString AccessibleSurfaceItem::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) {
        return {};
    }
    return m_item.kind == SurfaceItem::Kind::Letter
               ? toQString(layout::Letters.at(m_item.index).text)
               : toQString(layout::FlecheJauneName);
}

QRect AccessibleSurfaceItem::rect() const {
    if (!m_surface) {
        return {};
    }
    const QRect place = Surface::itemRect(m_item);
    return {m_surface->mapToGlobal(place.topLeft()), place.size()};
}

QAccessible::Role AccessibleSurfaceItem::role() const {
    return m_item.kind == SurfaceItem::Kind::Letter ? QAccessible::StaticText
                                                    : QAccessible::Graphic;
}

QAccessible::State AccessibleSurfaceItem::state() const {
    QAccessible::State state;
    if (!m_surface || !m_surface->isVisible()) {
        state.invisible = true;
    }
    return state;
}

} // namespace carrefour
