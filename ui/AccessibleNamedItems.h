// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// What assistive technology sees of a container whose unnamed items have nothing to
// say: the window's surface, whose road markings are bare shapes. The factory also gives the
// crossroads view its interface (AccessibleView).
#pragma once

#include <QAccessibleWidget>

namespace carrefour {

class AccessibleNamedItems final : public QAccessibleWidget {
public:
    explicit AccessibleNamedItems(QWidget* container);

    // The toolkit's factory: an interface for a Surface or an IntersectionView, else none.
    static QAccessibleInterface* create(const QString& className, QObject* object);
    // Registers the factory once for the process.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // The child widgets that carry an accessible name, lowest first.
    QList<QWidget*> namedItems() const;
};

} // namespace carrefour
