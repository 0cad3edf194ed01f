// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The view's children for assistive technology, in the order they lie on the screen.
#include "AccessibleView.h"

#include "IntersectionView.h"
#include "Surface.h"

#include <QLabel>

namespace carrefour {

namespace {

// The surface, the heads, the picture box.
constexpr int Children = 1 + static_cast<int>(HeadCount) + 1;

} // namespace

AccessibleView::AccessibleView(IntersectionView* view)
    : QAccessibleWidget(view) {
}

const IntersectionView* AccessibleView::view() const {
    return static_cast<const IntersectionView*>(widget());
}

int AccessibleView::childCount() const {
    return Children;
}

QAccessibleInterface* AccessibleView::child(int index) const {
    if (index == 0) {
        return QAccessible::queryAccessibleInterface(view()->surface());
    }
    if (index > 0 && index <= static_cast<int>(HeadCount)) {
        return view()->headInterface(static_cast<std::size_t>(index - 1));
    }
    if (index == Children - 1) {
        return QAccessible::queryAccessibleInterface(view()->vorpel());
    }
    return nullptr;
}

int AccessibleView::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; child != nullptr && i < Children; ++i) {
        if (AccessibleView::child(i) == child) {
            return i;
        }
    }
    return -1;
}

QAccessibleInterface* AccessibleView::childAt(int x, int y) const {
    // The heads and the picture box lie above the surface.
    for (int i = Children - 1; i >= 0; --i) {
        QAccessibleInterface* item = child(i);
        if (item != nullptr && !item->state().invisible && item->rect().contains(x, y)) {
            return item;
        }
    }
    return nullptr;
}

} // namespace carrefour
