// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// What assistive technology sees of the window's surface: its named items, the letters and
// the turn arrows, which it paints (AccessibleSurfaceItem), and not the road markings, bare
// shapes. The factory also gives the crossroads view its interface (AccessibleView).
#pragma once

#include <QAccessibleWidget>

namespace carrefour {

class Surface;

class AccessibleNamedItems final : public QAccessibleWidget {
public:
    explicit AccessibleNamedItems(Surface* surface);

    // The toolkit's factory: an interface for a Surface or an IntersectionView, else none.
    static QAccessibleInterface* create(const QString& className, QObject* object);
    // Registers the factory once for the process.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    const Surface* surface() const;
};

} // namespace carrefour
