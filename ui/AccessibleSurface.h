// What assistive technology sees of the window's surface: the road letters and the
// turn arrows picture, not the road markings, which have nothing to say.
#pragma once

#include <QAccessibleWidget>

namespace carrefour {

class Surface;

class AccessibleSurface final : public QAccessibleWidget {
public:
    explicit AccessibleSurface(Surface* surface);

    // The toolkit's factory for it; installed while a Surface exists.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // The items that carry a name, lowest first.
    QList<QWidget*> namedItems() const;
};

} // namespace carrefour
