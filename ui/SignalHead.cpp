// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The look of a signal head.
#include "SignalHead.h"

#include "AccessibleNamedItems.h"

namespace carrefour {

SignalHead::SignalHead(QWidget* parent)
    : QFrame(parent) {
    AccessibleNamedItems::install();
    // The button face is also the colour of a dark lamp.
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

} // namespace carrefour
