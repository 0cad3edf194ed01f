// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The key filter of the duration fields: a typed character other than a digit or
// backspace never reaches the field, and is answered with a beep.
#pragma once

#include <QObject>

#include <functional>

namespace carrefour {

class KeyFilter final : public QObject {
    Q_OBJECT

public:
    // `refused` is called once for every refused key (the window beeps there).
    KeyFilter(std::function<void()> refused, QObject* parent);

    // Whether every character of `typed` may enter a field: codes 48 to 57, the
    // digits, and 8, backspace. Every other code is refused, control codes too.
    static bool accepts(const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_refused;
};

} // namespace carrefour
