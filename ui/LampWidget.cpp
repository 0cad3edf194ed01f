// Painting of one lamp.
#include "LampWidget.h"

#include "Colours.h"

#include <QPainter>

namespace carrefour {

LampWidget::LampWidget(LampArray array, QWidget* parent)
    : QWidget(parent)
    , m_colour(litColour(array)) {
}

void LampWidget::setColour(Colour colour) {
    if (colour == m_colour) {
        return;
    }
    m_colour = colour;
    update();
}

void LampWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1.0));
    painter.setBrush(resolve(m_colour, palette()));
    // The pen runs along the inside of the widget's bounds.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace carrefour
