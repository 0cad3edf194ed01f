// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window's view as a lamp board, on the same tables as every other board: the
// head a lamp identifier addresses (or none), and each combination of a head's lamps
// as shown, as noted and as said to assistive technology.
#include "IntersectionView.h"

#include "BoardCases.h"

#include <QAccessible>
#include <QTest>

#include <string>

using namespace carrefour;

Q_DECLARE_METATYPE(std::optional<std::size_t>)
Q_DECLARE_METATYPE(carrefour::HeadLamps)

namespace {

QString letters(const IntersectionView& view, std::size_t head) {
    return QString::fromStdString(view.headLamps(head).letters());
}

} // namespace

class IntersectionViewTest : public QObject {
    Q_OBJECT

private slots:
    void identifierAddressesItsHeadOrNone_data();
    void identifierAddressesItsHeadOrNone();
    void headShowsAndSaysItsLamps_data();
    void headShowsAndSaysItsLamps();
};

void IntersectionViewTest::identifierAddressesItsHeadOrNone_data() {
    QTest::addColumn<int>("identifier");
    QTest::addColumn<std::optional<std::size_t>>("head");
    for (const test::IdentifierCase& c : test::IdentifierCases) {
        QTest::newRow(std::string(c.name).c_str()) << int{c.identifier} << c.head;
    }
}

void IntersectionViewTest::identifierAddressesItsHeadOrNone() {
    QFETCH(int, identifier);
    QFETCH(std::optional<std::size_t>, head);
    IntersectionView view(nullptr);
    const auto id = static_cast<std::int16_t>(identifier);
    QCOMPARE(view.lampColour(LampArray::Vert, id).has_value(), head.has_value());
    QCOMPARE(view.lampRect(LampArray::Vert, id).isEmpty(), !head.has_value());
    view.SetBackColor(LampArray::Vert, id, Colour::Dark);
    for (std::size_t h = 0; h < HeadCount; ++h) {
        QCOMPARE(letters(view, h), h == head ? QStringLiteral("RJ.") : QStringLiteral("RJV"));
    }
}

void IntersectionViewTest::headShowsAndSaysItsLamps_data() {
    QTest::addColumn<HeadLamps>("lamps");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("french");
    for (const test::LampsCase& c : test::LampsCases) {
        QTest::newRow(std::string(c.name).c_str())
            << c.lamps
            << QString::fromUtf8(c.letters.data(), static_cast<qsizetype>(c.letters.size()))
            << QString::fromUtf8(c.french.data(), static_cast<qsizetype>(c.french.size()));
    }
}

void IntersectionViewTest::headShowsAndSaysItsLamps() {
    QFETCH(HeadLamps, lamps);
    QFETCH(QString, letters);
    QFETCH(QString, french);
    IntersectionView view(nullptr);
    // First every lamp of Feux(2) dark, then the combination: each shows a change.
    test::show(view, 2, HeadLamps::allLit() == lamps ? HeadLamps{} : HeadLamps::allLit());
    view.describeChangedHeads();
    test::show(view, 2, lamps);
    view.describeChangedHeads();
    QCOMPARE(::letters(view, 2), letters);
    QCOMPARE(::letters(view, 3), QStringLiteral("RJV"));
    // What a screen reader reads of the head, the view's third child after the surface.
    QAccessibleInterface* head = QAccessible::queryAccessibleInterface(&view)->child(3);
    QVERIFY(head != nullptr);
    QCOMPARE(head->text(QAccessible::Name), QStringLiteral("Feu 2"));
    QCOMPARE(head->text(QAccessible::Description), QStringLiteral("Feu 2\u00A0: ") + french);
}

QTEST_MAIN(IntersectionViewTest)
#include "IntersectionViewTest.moc"
