// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The fixture of the window tests on the offscreen platform: a fresh Form1 shown for
// each test function, its items by name, the beeps it made, and the lamps read off its
// image at the points of tests/support/window_points.txt.
#pragma once

#include "Form1.h"

#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QRgb>
#include <QString>

#include <memory>
#include <vector>

namespace carrefour::test {

// A lamp centre in window pixels and the colour the lamp shows when lit.
struct LampPoint {
    QString name; // "Rouge(0)" …
    QPoint centre;
    QRgb lit;
};

// The colour of the window pixel `at` of `image`, which may be in device pixels: the
// middle of the device pixels that make it up.
QColor pixel(const QImage& image, QPoint at);
// The image of `widget` as `window` shows it, in device pixels.
QImage shotOf(QWidget* window, QWidget* widget);

class Form1Fixture : public QObject {
    Q_OBJECT

protected:
    // The item named `name`; the test stops when there is none.
    template <typename T = QWidget> T* item(const char* name) const {
        T* found = m_form->findChild<T*>(QString::fromUtf8(name));
        if (found == nullptr) {
            qFatal("no item %s", name);
        }
        return found;
    }
    QRgb buttonFace() const;
    // The centre of the lamp named `name`, as the points file gives it.
    QPoint lampCentre(const QString& name) const;
    // Fails the test unless `image` of the window shows `heads`, six heads written "RJV"
    // with "." for a dark lamp and separated by one character, e.g. "..V ..V R.. …".
    void checkLamps(const QImage& image, const char* heads) const;
    // Replaces the text of `field` by typing `text`, as a user does.
    void type(QLineEdit* field, const QString& text) const;
    // Types a yellow of 10905 s, one more than the cycle holds, and presses « Appliquer ».
    void applyTooLongYellow() const;
    // The refusal message, or null while none shows.
    QMessageBox* refusal() const;

    std::unique_ptr<Form1> m_form;
    int m_beeps = 0;

private slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    std::vector<LampPoint> m_lamps;
};

} // namespace carrefour::test
