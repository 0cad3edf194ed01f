// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window through 100000 ticks, run by calling its tick handler instead of
// waiting, with random presses of « Appliquer » (random digit texts in the fields)
// and « Panne ! » from a fixed seed. A second controller on the tests' checking
// lamp board follows the same commands: the window's lamps must match it after every
// tick, what is on screen must match the lamps at every checkpoint, and the
// program's resident memory must not grow between the warm-up and the end.
#include "Carrefour.h"
#include "CheckingBoard.h"
#include "Colours.h"
#include "Form1.h"
#include "IntersectionView.h"
#include "Layout.h"
#include "Strings.h"
#include "TimingPanel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

using namespace carrefour;

namespace {

// "Rouge(0)", as the design names the lamp.
QString lampName(const layout::LampPlace& place) {
    return QStringLiteral("%1(%2)")
        .arg(toQString(LampArrayNames[static_cast<std::size_t>(place.array)]))
        .arg(place.identifier);
}

constexpr int Ticks = 100000;
constexpr int WarmUp = 20000;
constexpr int Checkpoint = 1000; // ticks between two screen comparisons
constexpr std::uint32_t Seed = 20240611;

// On average one « Appliquer » every 300 ticks and one « Panne ! » every 900.
constexpr std::uint32_t AppliquerOdds = 300;
constexpr std::uint32_t PanneOdds = 900;

// The resident memory may grow this much from the warm-up to the end: room for the
// allocator's bookkeeping (under AddressSanitizer, whose quarantine of freed blocks
// the test's environment turns off, it grows about 200 KiB), well below what one
// leaked 8-byte block per tick (80000 blocks, 2.5 MiB) or a store growing by 8
// bytes a tick (625 KiB) would add.
constexpr long GrowthLimitKiB = 512;

// VmRSS of this process, in KiB; -1 when /proc cannot tell.
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

} // namespace

class LongRunTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hundredThousandTicks();

private:
    // Puts random digits into the four fields, as if typed, and returns the texts they
    // hold. They are set rather than typed: each typed key stays in the field's undo
    // history, which would grow the memory by itself.
    std::array<std::string, 4> setRandomPlan();
    // Each returns what went wrong, or an empty text.
    QString press(Commande index);
    QString compareWithReference(int tick) const;
    QString compareScreenWithLamps(int tick) const;

    std::unique_ptr<Form1> m_form;
    test::CheckingBoard m_board;
    std::unique_ptr<Carrefour> m_reference;
    std::mt19937 m_random{Seed};
    int m_refusals = 0;
};

void LongRunTest::init() {
    m_form = std::make_unique<Form1>([] {});
    // The window's timer stays quiet: the test is the clock.
    m_form->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_reference = std::make_unique<Carrefour>(m_board);
    const std::array<std::string, 4> texts = m_form->panel()->texts();
    QVERIFY(m_reference->Go(Commande::Appliquer, texts).accepted());
}

void LongRunTest::cleanup() {
    m_form.reset();
    m_reference.reset();
}

std::array<std::string, 4> LongRunTest::setRandomPlan() {
    std::array<std::string, 4> texts;
    for (int i = 0; i < 4; ++i) {
        // Mostly up to three digits; one field in eight gets four or five, which
        // makes many plans too long and refused.
        const std::uint32_t length = m_random() % 8 == 0 ? 4 + m_random() % 2 : m_random() % 4;
        QString digits;
        for (std::uint32_t d = 0; d < length; ++d) {
            digits += QChar(u'0' + static_cast<char16_t>(m_random() % 10));
        }
        QLineEdit* field = m_form->panel()->field(i);
        field->setText(digits);
        const QString expected =
            field->maxLength() < digits.size() ? digits.left(field->maxLength()) : digits;
        // What the field holds, when it differs, is caught by the reference.
        texts[static_cast<std::size_t>(i)] = expected.toStdString();
    }
    return texts;
}

QString LongRunTest::press(Commande index) {
    std::array<std::string, 4> texts;
    if (index == Commande::Appliquer) {
        texts = setRandomPlan();
    }
    QTest::mouseClick(m_form->panel()->button(index), Qt::LeftButton);
    m_board.beginStep();
    const Outcome expected = m_reference->Go(index, texts);
    auto* box = m_form->findChild<QMessageBox*>(QStringLiteral("Refus"));
    if (expected.accepted() != (box == nullptr)) {
        return QStringLiteral("« Refus » %1 after a plan that the reference %2")
            .arg(box ? "shown" : "not shown", expected.accepted() ? "accepts" : "refuses");
    }
    if (box != nullptr) {
        ++m_refusals;
        box->accept(); // as the user does, before pressing anything again
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return {};
}

QString LongRunTest::compareWithReference(int tick) const {
    const Carrefour& c = m_form->carrefour();
    const bool same = c.Seuils() == m_reference->Seuils() &&
                      c.Compteur() == m_reference->Compteur() && c.Mode() == m_reference->Mode() &&
                      c.Degagement() == m_reference->Degagement();
    if (!same) {
        return QStringLiteral("tick %1: the window's controller left the reference (countdown "
                              "%2, not %3)")
            .arg(tick)
            .arg(c.Compteur())
            .arg(m_reference->Compteur());
    }
    for (const layout::LampPlace& place : layout::Lamps) {
        const Colour shown = m_form->view()->lampColour(place.array, place.identifier).value();
        const Colour expected = m_board.colour(place.array, place.identifier);
        if (shown != expected) {
            return QStringLiteral("tick %1: %2 is %3, the reference board has %4")
                .arg(tick)
                .arg(lampName(place))
                .arg(static_cast<std::uint32_t>(shown), 8, 16, QChar(u'0'))
                .arg(static_cast<std::uint32_t>(expected), 8, 16, QChar(u'0'));
        }
    }
    for (std::size_t i = 0; i < layout::Arrows.size(); ++i) {
        const bool shown = m_form->view()->arrowShown(i);
        if (shown != m_board.arrows()) {
            return QStringLiteral("tick %1: %2 is %3")
                .arg(tick)
                .arg(toQString(layout::Arrows[i].name), shown ? "shown" : "hidden");
        }
    }
    return {};
}

// What the platform shows of the window, not a fresh rendering: a lamp whose change
// was never repainted would still show its old colour here.
QString LongRunTest::compareScreenWithLamps(int tick) const {
    QCoreApplication::processEvents();
    const QImage image = m_form->screen()->grabWindow(m_form->winId()).toImage();
    if (image.size() != m_form->size()) {
        return QStringLiteral("the screen shows %1x%2 of the window")
            .arg(image.width())
            .arg(image.height());
    }
    for (const layout::LampPlace& place : layout::Lamps) {
        const IntersectionView* view = m_form->view();
        const QPoint centre = view->lampRect(place.array, place.identifier).center();
        const QRgb shown = image.pixel(centre);
        const QRgb expected =
            resolve(view->lampColour(place.array, place.identifier).value(), view->palette()).rgb();
        if (shown != expected) {
            return QStringLiteral("tick %1: %2 shows %3 instead of %4")
                .arg(tick)
                .arg(lampName(place), QColor(shown).name(), QColor(expected).name());
        }
    }
    return {};
}

void LongRunTest::hundredThousandTicks() {
    long warmResident = -1;
    int presses = 0;
    QString problem;
    for (int t = 1; t <= Ticks && problem.isEmpty(); ++t) {
        for (const auto& [index, odds] : {std::pair{Commande::Appliquer, AppliquerOdds},
                                          std::pair{Commande::Panne, PanneOdds}}) {
            if (problem.isEmpty() && m_random() % odds == 0) {
                ++presses;
                problem = press(index);
            }
        }
        m_form->tick();
        m_board.beginStep();
        QVERIFY(m_reference->Battement().accepted());
        QCoreApplication::processEvents();
        if (problem.isEmpty()) {
            problem = compareWithReference(t);
        }
        if (problem.isEmpty() && t % Checkpoint == 0) {
            problem = compareScreenWithLamps(t);
        }
        if (t == WarmUp) {
            warmResident = residentKiB();
        }
    }
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const long endResident = residentKiB();
    qInfo("%d presses, %d refused; resident memory %ld KiB after %d ticks, %ld KiB after %d",
          presses, m_refusals, warmResident, WarmUp, endResident, Ticks);
    QVERIFY(presses > 100);
    QVERIFY(m_refusals > 10);
    QVERIFY(warmResident > 0 && endResident > 0);
    QVERIFY2(endResident - warmResident <= GrowthLimitKiB,
             qPrintable(
                 QStringLiteral("resident memory grew by %1 KiB").arg(endResident - warmResident)));
}

QTEST_MAIN(LongRunTest)
#include "LongRunTest.moc"
