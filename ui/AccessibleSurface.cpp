// The surface's children as assistive technology sees them.
#include "AccessibleSurface.h"

#include "Surface.h"

namespace carrefour {

AccessibleSurface::AccessibleSurface(Surface* surface)
    : QAccessibleWidget(surface) {
}

QAccessibleInterface* AccessibleSurface::create(const QString&, QObject* object) {
    if (auto* surface = qobject_cast<Surface*>(object)) {
        return new AccessibleSurface(surface);
    }
    return nullptr;
}

QList<QWidget*> AccessibleSurface::namedItems() const {
    QList<QWidget*> named;
    for (QWidget* item : static_cast<const Surface*>(widget())->drawingOrder()) {
        const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        if (face != nullptr && !face->text(QAccessible::Name).isEmpty()) {
            named << item;
        }
    }
    return named;
}

int AccessibleSurface::childCount() const {
    return static_cast<int>(namedItems().size());
}

QAccessibleInterface* AccessibleSurface::child(int index) const {
    const QList<QWidget*> named = namedItems();
    return index >= 0 && index < named.size() ? QAccessible::queryAccessibleInterface(named[index])
                                              : nullptr;
}

int AccessibleSurface::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) {
        return -1;
    }
    return static_cast<int>(namedItems().indexOf(qobject_cast<QWidget*>(child->object())));
}

} // namespace carrefour
