// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The named children of a container, as assistive technology sees them.
#include "AccessibleNamedItems.h"

#include "AccessibleView.h"
#include "IntersectionView.h"
#include "Surface.h"

namespace carrefour {

AccessibleNamedItems::AccessibleNamedItems(Surface* surface)
    : QAccessibleWidget(surface) {
}

QAccessibleInterface* AccessibleNamedItems::create(const QString&, QObject* object) {
    if (auto* surface = qobject_cast<Surface*>(object)) {
        return new AccessibleNamedItems(surface);
    }
    if (auto* view = qobject_cast<IntersectionView*>(object)) {
        return new AccessibleView(view);
    }
    return nullptr;
}

void AccessibleNamedItems::install() {
    // The toolkit keeps its factories for the whole process.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&AccessibleNamedItems::create);
        return true;
    }();
}

const Surface* AccessibleNamedItems::surface() const {
    return static_cast<const Surface*>(widget());
}

int AccessibleNamedItems::childCount() const {
    return static_cast<int>(Surface::NamedItems.size());
}

QAccessibleInterface* AccessibleNamedItems::child(int index) const {
    return index >= 0 ? surface()->namedItemInterface(static_cast<std::size_t>(index)) : nullptr;
}

int AccessibleNamedItems::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; child != nullptr && i < childCount(); ++i) {
        if (AccessibleNamedItems::child(i) == child) {
            return i;
        }
    }
    return -1;
}

QAccessibleInterface* AccessibleNamedItems::childAt(int x, int y) const {
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* item = child(i);
        if (item != nullptr && item->rect().contains(x, y)) {
            return item;
        }
    }
    return nullptr;
}

} // namespace carrefour
