// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The named children of a container, as assistive technology sees them.
#include "AccessibleNamedItems.h"

#include "AccessibleView.h"
#include "IntersectionView.h"
#include "Surface.h"

namespace carrefour {

AccessibleNamedItems::AccessibleNamedItems(QWidget* container)
    : QAccessibleWidget(container) {
}

QAccessibleInterface* AccessibleNamedItems::create(const QString&, QObject* object) {
    if (qobject_cast<Surface*>(object) != nullptr) {
        return new AccessibleNamedItems(static_cast<QWidget*>(object));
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

QList<QWidget*> AccessibleNamedItems::namedItems() const {
    QList<QWidget*> named;
    for (QWidget* item : widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        if (face != nullptr && !face->text(QAccessible::Name).isEmpty()) {
            named << item;
        }
    }
    return named;
}

int AccessibleNamedItems::childCount() const {
    return static_cast<int>(namedItems().size());
}

QAccessibleInterface* AccessibleNamedItems::child(int index) const {
    const QList<QWidget*> named = namedItems();
    return index >= 0 && index < named.size() ? QAccessible::queryAccessibleInterface(named[index])
                                              : nullptr;
}

int AccessibleNamedItems::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) {
        return -1;
    }
    return static_cast<int>(namedItems().indexOf(qobject_cast<QWidget*>(child->object())));
}

} // namespace carrefour
