// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Texts that only pasting can bring into the duration fields (the key filter stops
// them when typed): each is applied with « Appliquer » and must get the reading the
// README defines or a French refusal that changes nothing; then the cycle must go
// on, its countdown inside its table and moving, for two whole cycles.
#include "Carrefour.h"
#include "CheckingBoard.h"
#include "Colours.h"
#include "Form1.h"
#include "IntersectionView.h"
#include "Layout.h"
#include "TimingPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>
#include <string>

using namespace carrefour;

namespace {

const QStringList Defaults = {"25", "6", "20", "10"};

// The default texts with one field changed.
QStringList plan(int field, const QString& text) {
    QStringList texts = Defaults;
    texts[field] = text;
    return texts;
}

// The switch table the controller builds from texts written the plain way.
std::array<std::int16_t, 6> seuilsOf(const QStringList& texts) {
    test::CheckingBoard board;
    Carrefour reference(board);
    std::array<std::string, 4> utf8;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        utf8[i] = texts[static_cast<qsizetype>(i)].toStdString();
    }
    const Outcome outcome = reference.Go(Commande::Appliquer, utf8);
    if (!outcome.accepted()) {
        qFatal("the reference plan %s is refused", qPrintable(texts.join('|')));
    }
    return reference.Seuils();
}

std::array<Colour, 18> lampColours(const IntersectionView& view) {
    std::array<Colour, 18> colours{};
    for (std::size_t i = 0; i < layout::Lamps.size(); ++i) {
        colours[i] = view.lampColour(layout::Lamps[i].array, layout::Lamps[i].identifier).value();
    }
    return colours;
}

} // namespace

class PastedTextTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pastedTextIsReadOrRefused_data();
    void pastedTextIsReadOrRefused();

private:
    std::unique_ptr<Form1> m_form;
};

void PastedTextTest::init() {
    m_form = std::make_unique<Form1>([] {});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void PastedTextTest::cleanup() {
    m_form.reset();
}

void PastedTextTest::pastedTextIsReadOrRefused_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("viaClipboard");
    // The same plan written the plain way, when the pasted one is accepted.
    QTest::addColumn<QStringList>("reading");
    // The message of « Refus », when it is refused.
    QTest::addColumn<QString>("refusal");

    const auto accepted = [](const char* tag, const QStringList& texts, bool viaClipboard,
                             const QStringList& reading) {
        QTest::newRow(tag) << texts << viaClipboard << reading << QString();
    };
    const auto refused = [](const char* tag, const QStringList& texts, bool viaClipboard,
                            const char* message) {
        QTest::newRow(tag) << texts << viaClipboard << QStringList() << QString::fromUtf8(message);
    };
    const QString nines(32767, u'9');
    const QString zeros(32767, u'0');
    const QString tiny = QStringLiteral("0.") + QString(32764, u'0') + QStringLiteral("1");
    const QString huge = QStringLiteral("1") + QString(32766, u'0');

    refused(
        "32767 nines, Jaune", plan(1, nines), true,
        "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Jaune\u00A0» ne peut pas "
        "dépasser 10\u202F904\u00A0s avec les autres durées saisies.");
    refused("32767 nines, Vert voie B", plan(2, nines), false,
            "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Vert voie B\u00A0» ne "
            "peut pas "
            "dépasser 32\u202F714\u00A0s avec les autres durées saisies.");
    refused("32767 nines, Vert voie G", plan(3, nines), true,
            "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Vert voie G\u00A0» ne "
            "peut pas "
            "dépasser 32\u202F704\u00A0s avec les autres durées saisies.");
    // Vert voie A keeps four characters, whichever way the text comes.
    accepted("32767 nines, Vert voie A", plan(0, nines), true, plan(0, "9999"));
    accepted("32767 nines set, Vert voie A", plan(0, nines), false, plan(0, "9999"));
    refused("1 and 32766 zeros", plan(2, huge), true,
            "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Vert voie B\u00A0» ne "
            "peut pas "
            "dépasser 32\u202F714\u00A0s avec les autres durées saisies.");
    accepted("32767 zeros", plan(2, zeros), true, plan(2, "0"));
    accepted("below the double range", plan(1, tiny), true, plan(1, "0"));
    refused("32768", plan(2, "32768"), true,
            "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Vert voie B\u00A0» ne "
            "peut pas "
            "dépasser 32\u202F714\u00A0s avec les autres durées saisies.");
    refused(
        "a countdown past 32767", {"0", "0", "32767", "0"}, true,
        "Le compteur dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Vert voie B\u00A0» ne peut pas "
        "dépasser 32\u202F766\u00A0s avec les autres durées saisies.");
    accepted("the longest cycle", {"0", "0", "32766", "1"}, true, {"0", "0", "32766", "1"});
    accepted("1e308", plan(1, "1e308"), true, plan(1, "1"));
    refused("-5", plan(1, "-5"), true,
            "La durée «\u00A0Jaune\u00A0» est négative\u00A0: saisissez une valeur de 0 à "
            "10\u202F904\u00A0s avec les autres durées saisies.");
    refused("-0.5", plan(3, "-0.5"), false,
            "La durée «\u00A0Vert voie G\u00A0» est négative\u00A0: saisissez une valeur de 0 à "
            "32\u202F704\u00A0s avec les autres durées saisies.");
    accepted("-0", plan(1, "-0"), true, plan(1, "0"));
    accepted("+7", plan(1, "+7"), true, plan(1, "7"));
    accepted("leading blank", plan(2, " 12"), true, plan(2, "12"));
    accepted("leading tab", plan(2, "\t12"), true, plan(2, "12"));
    accepted("trailing blank", plan(0, "12 "), true, plan(0, "12"));
    accepted("0x10", plan(3, "0x10"), true, plan(3, "0"));
    accepted("2,5", plan(1, "2,5"), true, plan(1, "2"));
    accepted("2.5", plan(1, "2.5"), false, plan(1, "2.5"));
    accepted("12abc", plan(2, "12abc"), true, plan(2, "12"));
    accepted("Arabic-Indic digits", plan(2, QStringLiteral("١٢")), true, plan(2, "0"));
    accepted("fullwidth digits", plan(2, QStringLiteral("１２")), true, plan(2, "0"));
    accepted("digit then Arabic-Indic", plan(2, QStringLiteral("3٤")), true, plan(2, "3"));
    accepted("embedded NUL", plan(1, QStringLiteral("1") + QChar(u'\0') + u'5'), false,
             plan(1, "1"));
    accepted("leading NUL", plan(1, QChar(u'\0') + QStringLiteral("5")), false, plan(1, "0"));
    accepted("lone point", plan(1, "."), true, plan(1, "0"));
    accepted("point five", plan(1, ".5"), true, plan(1, "0.5"));
    accepted("empty", plan(3, ""), false, plan(3, "0"));
    accepted("two signs", plan(1, "+-3"), true, plan(1, "0"));
}

void PastedTextTest::pastedTextIsReadOrRefused() {
    QFETCH(QStringList, texts);
    QFETCH(bool, viaClipboard);
    QFETCH(QStringList, reading);
    QFETCH(QString, refusal);

    // A few ticks first, so that a refusal is seen to leave a running cycle alone.
    for (int i = 0; i < 5; ++i) {
        m_form->tick();
    }
    const Carrefour& c = m_form->carrefour();
    const std::array<std::int16_t, 6> seuilsBefore = c.Seuils();
    const std::int16_t compteurBefore = c.Compteur();
    const std::array<Colour, 18> lampsBefore = lampColours(*m_form->view());

    for (int i = 0; i < 4; ++i) {
        QLineEdit* field = m_form->panel()->field(i);
        if (viaClipboard) {
            QApplication::clipboard()->setText(texts[i]);
            field->selectAll();
            field->paste();
        } else {
            field->setText(texts[i]);
        }
    }
    QTest::mouseClick(m_form->panel()->button(Commande::Appliquer), Qt::LeftButton);
    auto* box = m_form->findChild<QMessageBox*>(QStringLiteral("Refus"));

    std::array<std::int16_t, 6> seuils{};
    if (refusal.isEmpty()) {
        QVERIFY2(box == nullptr, box ? qPrintable(box->text()) : "");
        seuils = seuilsOf(reading);
        QCOMPARE(c.Seuils(), seuils);
        QCOMPARE(c.Compteur(), seuils[5] + 1);
        QCOMPARE(c.Mode(), 0);
    } else {
        QVERIFY(box != nullptr);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->text(), refusal);
        QCOMPARE(box->windowTitle(), m_form->windowTitle());
        seuils = seuilsBefore;
        QCOMPARE(c.Seuils(), seuilsBefore);
        QCOMPARE(c.Compteur(), compteurBefore);
        QCOMPARE(c.Mode(), 0);
        QVERIFY(lampColours(*m_form->view()) == lampsBefore);
        box->accept();
    }

    // Two whole cycles: the countdown stays within 1 to Seuils(0), changes on every
    // tick and comes back to the top of the table once a cycle.
    const int cycle = seuils[0];
    QVERIFY(cycle >= 2);
    int reloads = 0;
    std::int16_t previous = c.Compteur();
    for (int t = 1; t <= 2 * cycle + 1; ++t) {
        m_form->tick();
        const std::int16_t now = c.Compteur();
        if (now < 1 || now > cycle || now == previous) {
            QFAIL(qPrintable(QStringLiteral("tick %1: countdown %2 after %3, cycle %4")
                                 .arg(t)
                                 .arg(now)
                                 .arg(previous)
                                 .arg(cycle)));
        }
        reloads += now == cycle ? 1 : 0;
        previous = now;
    }
    QVERIFY(reloads >= 2);
    QCOMPARE(c.Seuils(), seuils);

    // What the window shows is what the controller last wrote.
    QCoreApplication::processEvents();
    const QImage image = m_form->grab().toImage();
    for (const layout::LampPlace& place : layout::Lamps) {
        const IntersectionView* view = m_form->view();
        const QPoint centre = view->lampRect(place.array, place.identifier).center();
        QCOMPARE(image.pixelColor(centre).rgb(),
                 resolve(view->lampColour(place.array, place.identifier).value(), view->palette())
                     .rgb());
    }
}

QTEST_MAIN(PastedTextTest)
#include "PastedTextTest.moc"
