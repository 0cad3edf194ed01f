// Return and Enter on a focused button.
#include "CommandButton.h"

#include <QKeyEvent>

namespace carrefour {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    // Default and auto-default buttons are pressed by Return typed anywhere in a dialog,
    // and the style gives them a wider frame: neither is wanted.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace carrefour
