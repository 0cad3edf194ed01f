// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Filtering of the characters typed into the duration fields.
#include "KeyFilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <optional>

namespace carrefour {

namespace {

// The characters a key press types, or nothing for a key that types none: Tab and
// Shift+Tab move the focus and Delete deletes, whatever text the platform attaches.
std::optional<QString> typedCharacters(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    if (!key.text().isEmpty()) {
        return key.text();
    }
    // Some platforms leave the text of a control chord empty; it still types a
    // control code (Ctrl+A is 1).
    if ((key.modifiers() & Qt::ControlModifier) && key.key() >= Qt::Key_A &&
        key.key() <= Qt::Key_Z) {
        return QString(QChar(static_cast<char16_t>(key.key() - Qt::Key_A + 1)));
    }
    return std::nullopt;
}

} // namespace

KeyFilter::KeyFilter(std::function<void()> refused, QObject* parent)
    : QObject(parent)
    , m_refused(std::move(refused)) {
}

bool KeyFilter::accepts(const QString& typed) {
    for (const QChar c : typed) {
        const char16_t code = c.unicode();
        if (!(code == 8 || (code >= '0' && code <= '9'))) {
            return false;
        }
    }
    return true;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    std::optional<QString> typed;
    if (event->type() == QEvent::KeyPress) {
        typed = typedCharacters(*static_cast<QKeyEvent*>(event));
    } else if (event->type() == QEvent::InputMethod) {
        const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
        if (!commit.isEmpty()) {
            typed = commit;
        }
    }
    if (!typed || accepts(*typed)) {
        return QObject::eventFilter(watched, event);
    }
    if (m_refused) {
        m_refused();
    }
    return true;
}

} // namespace carrefour
