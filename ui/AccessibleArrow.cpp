// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A painted clearance arrow's place in the accessibility tree.
#include "AccessibleArrow.h"

#include "IntersectionView.h"
#include "Layout.h"

#include <QWidget>
#include <QWindow>

namespace carrefour {

AccessibleArrow::AccessibleArrow(const IntersectionView* view, std::size_t arrow)
    : m_view(view)
    , m_arrow(arrow) {
}

bool AccessibleArrow::isValid() const {
    return !m_view.isNull();
}

QWindow* AccessibleArrow::window() const {
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleArrow::parent() const {
    return m_view ? m_view->headInterface(static_cast<std::size_t>(layout::Arrows.at(m_arrow).head))
                  : nullptr;
}

QString AccessibleArrow::text(QAccessible::Text t) const {
    return m_view && t == QAccessible::Name ? m_view->arrowName(m_arrow) : QString();
}

QRect AccessibleArrow::rect() const {
    if (!m_view) {
        return {};
    }
    const QRect place = m_view->arrowRect(m_arrow);
    return {m_view->mapToGlobal(place.topLeft()), place.size()};
}

QAccessible::State AccessibleArrow::state() const {
    QAccessible::State state;
    if (!m_view || !m_view->isVisible() || !m_view->arrowShown(m_arrow)) {
        state.invisible = true;
    }
    return state;
}

} // namespace carrefour
