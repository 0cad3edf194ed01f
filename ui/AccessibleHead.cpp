// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A painted signal head's place in the accessibility tree.
#include "AccessibleHead.h"

#include "IntersectionView.h"

#include <QWidget>
#include <QWindow>

namespace carrefour {

AccessibleHead::AccessibleHead(const IntersectionView* view, std::size_t head)
    : m_view(view)
    , m_head(head) {
}

bool AccessibleHead::isValid() const {
    return !m_view.isNull();
}

QWindow* AccessibleHead::window() const {
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleHead::childAt(int x, int y) const {
    QAccessibleInterface* arrow = child(0);
    return arrow != nullptr && arrow->rect().contains(x, y) ? arrow : nullptr;
}

QAccessibleInterface* AccessibleHead::parent() const {
    return m_view
               ? QAccessible::queryAccessibleInterface(const_cast<IntersectionView*>(m_view.data()))
               : nullptr;
}

QAccessibleInterface* AccessibleHead::child(int index) const {
    if (!m_view || index != 0) {
        return nullptr;
    }
    const std::optional<std::size_t> arrow = m_view->arrowOf(m_head);
    return arrow ? m_view->arrowInterface(*arrow) : nullptr;
}

int AccessibleHead::childCount() const {
    return m_view && m_view->arrowOf(m_head) ? 1 : 0;
}

int AccessibleHead::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr && child == AccessibleHead::child(0) ? 0 : -1;
}

QString AccessibleHead::text(QAccessible::Text t) const {
    if (!m_view) {
        return {};
    }
    switch (t) {
    case QAccessible::Name:
        return m_view->headName(m_head);
    case QAccessible::Description:
        return m_view->headDescription(m_head);
    default:
        return {};
    }
}

QRect AccessibleHead::rect() const {
    if (!m_view) {
        return {};
    }
    const QRect frame = m_view->headRect(m_head);
    return {m_view->mapToGlobal(frame.topLeft()), frame.size()};
}

QAccessible::State AccessibleHead::state() const {
    QAccessible::State state;
    if (!m_view || !m_view->isVisible()) {
        state.invisible = true;
    }
    return state;
}

} // namespace carrefour
