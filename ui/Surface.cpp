// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The surface items and their drawing order, which is the toolkit's own stacking
// order of sibling widgets.
#include "Surface.h"

#include "AccessibleNamedItems.h"
#include "Layout.h"
#include "Picture.h"
#include "RoadMarking.h"
#include "Strings.h"

#include <QApplication>
#include <QLabel>

namespace carrefour {

namespace {

// The design's face is one of Windows' own; elsewhere it is not installed, and asking the font
// database whether it is costs more than the letters themselves.
#if defined(Q_OS_WIN)
constexpr bool LetterFaceInstalled = true;
#else
constexpr bool LetterFaceInstalled = false;
#endif

QFont letterFont() {
    if constexpr (LetterFaceInstalled) {
        QFont font(toQString(layout::LetterFont), layout::LetterPointSize, QFont::Bold);
        font.setFamilies({toQString(layout::LetterFont), QApplication::font().family()});
        font.setStyleHint(QFont::SansSerif);
        return font;
    }
    // Elsewhere the letters are in the toolkit's default face, a sans-serif one, asked for as
    // the rest of the window asks for it: one face to find, and no second search through the
    // fallbacks.
    QFont font = QApplication::font();
    font.setPointSize(layout::LetterPointSize);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

Surface::Surface(QWidget* parent)
    : QWidget(parent) {
    AccessibleNamedItems::install();
    // As laid out, the markings lie below the letters and the turn arrows; the
    // window's load step raises them.
    for (std::size_t i = 0; i < layout::Markings.size(); ++i) {
        auto* marking = new RoadMarking(layout::Markings[i].kind, this);
        marking->setObjectName(QStringLiteral("Shape1(%1)").arg(i));
        marking->setGeometry(toPixels(layout::Markings[i].rect));
    }

    const QFont font = letterFont();
    for (std::size_t i = 0; i < layout::Letters.size(); ++i) {
        auto* letter = new QLabel(toQString(layout::Letters[i].text), this);
        letter->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        letter->setGeometry(toPixels(layout::Letters[i].rect));
        letter->setFont(font);
        letter->setAlignment(Qt::AlignCenter);
        letter->setBackgroundRole(QPalette::Button);
        letter->setForegroundRole(QPalette::ButtonText);
        letter->setAutoFillBackground(true);
    }

    auto* arrows = new QLabel(this);
    arrows->setObjectName(QStringLiteral("FlecheJaune"));
    arrows->setGeometry(toPixels(layout::FlecheJaune));
    arrows->setPixmap(
        loadPicture(toQString(layout::FlecheJaunePicture), arrows->devicePixelRatio()));
    arrows->setAccessibleName(toQString(layout::FlecheJauneName));
}

void Surface::bringToFront(QWidget* item) {
    if (item != nullptr && item->parentWidget() == this) {
        item->raise();
    }
}

QWidget* Surface::marking(int index) const {
    return findChild<QWidget*>(QStringLiteral("Shape1(%1)").arg(index), Qt::FindDirectChildrenOnly);
}

QList<QWidget*> Surface::drawingOrder() const {
    return findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace carrefour
