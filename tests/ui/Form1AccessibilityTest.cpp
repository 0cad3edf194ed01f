// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window as assistive technology and its users meet it: accessible names and
// descriptions, a visible focus, readable captions, and the toolkit's texts in French.
#include "Colours.h"
#include "Form1Fixture.h"
#include "IntersectionView.h"
#include "Surface.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <map>

using namespace carrefour;
using namespace carrefour::test;

namespace {

// The most frequent colour of an image, its background.
QRgb commonest(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The largest contrast of a pixel of `image` inside `area` against `background`: the
// contrast of the text, whose strokes reach its full colour.
double textContrast(const QImage& image, const QRect& area, QRgb background) {
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            best = std::max(best, contrast(QColor(image.pixel(x, y)), QColor(background)));
        }
    }
    return best;
}

// The child of `parent` that assistive technology finds by `name`; null when there is none.
QAccessibleInterface* namedChild(QAccessibleInterface* parent, const QString& name) {
    for (int i = 0; parent != nullptr && i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child != nullptr && child->text(QAccessible::Name) == name) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

class Form1AccessibilityTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void accessibility();
    void focusIsVisible_data();
    void focusIsVisible();
    void captionsReadable();
    void toolkitTextsAreFrench();
};

void Form1AccessibilityTest::accessibility() {
    const auto text = [](QWidget* widget, QAccessible::Text kind) {
        return QAccessible::queryAccessibleInterface(widget)->text(kind);
    };
    // The heads are painted, and met as the view's children, "Feu 0" to "Feu 5".
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(m_form->view());
    const auto head = [view](int h) {
        QAccessibleInterface* found = namedChild(view, QStringLiteral("Feu %1").arg(h));
        if (found == nullptr) {
            qFatal("no head Feu %d", h);
        }
        return found;
    };
    const auto descriptions = [&] {
        QStringList list;
        for (int h = 0; h < 6; ++h) {
            list << head(h)->text(QAccessible::Description);
        }
        return list;
    };
    QCOMPARE(head(3)->text(QAccessible::Name), QStringLiteral("Feu 3"));
    QCOMPARE(head(3)->parent(), view);
    QCOMPARE(view->indexOfChild(head(3)), 4);
    // Where the head is on the screen: Feux(3) at (112, 225), 53 × 25.
    QCOMPARE(head(3)->rect(), QRect(m_form->mapToGlobal(QPoint(112, 225)), QSize(53, 25)));
    QCOMPARE(descriptions(),
             (QStringList{"Feu 0\u00A0: éteint", "Feu 1\u00A0: éteint", "Feu 2\u00A0: jaune",
                          "Feu 3\u00A0: jaune", "Feu 4\u00A0: jaune", "Feu 5\u00A0: jaune"}));
    m_form->tick();
    QCOMPARE(descriptions(),
             (QStringList{"Feu 0\u00A0: vert", "Feu 1\u00A0: vert", "Feu 2\u00A0: rouge",
                          "Feu 3\u00A0: rouge", "Feu 4\u00A0: rouge", "Feu 5\u00A0: rouge"}));

    // The arrows show after tick 60 (the countdown 35, during the left-turn green).
    QAccessibleInterface* arrow =
        namedChild(head(0), QStringLiteral("Flèche de dégagement vers la droite"));
    QVERIFY(arrow != nullptr);
    QCOMPARE(arrow->role(), QAccessible::Graphic);
    QCOMPARE(arrow->parent(), head(0));
    // DegagementDroit at (2, 56) of Feux(0), 16 × 16.
    QCOMPARE(arrow->rect(), QRect(m_form->mapToGlobal(QPoint(370, 288)), QSize(16, 16)));
    QVERIFY(arrow->state().invisible);
    for (int t = 2; t <= 60; ++t) {
        m_form->tick();
    }
    QVERIFY(!arrow->state().invisible);
    QCOMPARE(descriptions().mid(0, 2),
             (QStringList{"Feu 0\u00A0: rouge, flèche de dégagement allumée",
                          "Feu 1\u00A0: rouge, flèche de dégagement allumée"}));
    m_form->tick();
    QVERIFY(arrow->state().invisible);
    QCOMPARE(descriptions()[0], QStringLiteral("Feu 0\u00A0: rouge"));

    // A head with two lamps lit: "Vert voie A" of 0 keeps its green under red.
    type(item<QLineEdit>("Valeur(0)"), QStringLiteral("0"));
    QTest::mouseClick(item<QPushButton>("Go(0)"), Qt::LeftButton);
    for (int t = 1; t <= 33; ++t) {
        m_form->tick();
    }
    QCOMPARE(descriptions()[2], QStringLiteral("Feu 2\u00A0: rouge et vert"));

    for (int i = 0; i < 4; ++i) {
        QCOMPARE(text(item(qPrintable(QStringLiteral("Valeur(%1)").arg(i))), QAccessible::Name),
                 item<QLineEdit>(qPrintable(QStringLiteral("Texte(%1)").arg(i)))->text());
    }
    QCOMPARE(text(item("Valeur(1)"), QAccessible::Name), QStringLiteral("Jaune"));
    QCOMPARE(text(item("Vorpel"), QAccessible::Name), QStringLiteral("Emblème"));

    // Each caption box by its own caption, not by the panel's.
    for (int i = 0; i < 4; ++i) {
        auto* caption = item<QLineEdit>(qPrintable(QStringLiteral("Texte(%1)").arg(i)));
        QCOMPARE(text(caption, QAccessible::Name), caption->text());
    }
    // The surface offers its named items only, not the ten road markings: the letters, texts,
    // and the turn arrows, a picture, each where it is painted.
    QAccessibleInterface* surface =
        QAccessible::queryAccessibleInterface(m_form->view()->surface());
    QStringList offered;
    QList<QAccessible::Role> roles;
    for (int i = 0; i < surface->childCount(); ++i) {
        QAccessibleInterface* child = surface->child(i);
        QCOMPARE(surface->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), m_form->view()->surface());
        offered << child->text(QAccessible::Name);
        roles << child->role();
    }
    QCOMPARE(offered, (QStringList{"A", "B", "Flèches de tourne-à-gauche du carrefour"}));
    QCOMPARE(roles, (QList<QAccessible::Role>{QAccessible::StaticText, QAccessible::StaticText,
                                              QAccessible::Graphic}));
    // Label1(1) at (464, 168), 25 × 37; FlecheJaune at (237, 157), 70 × 74.
    QCOMPARE(surface->child(1)->rect(),
             QRect(m_form->mapToGlobal(QPoint(464, 168)), QSize(25, 37)));
    QCOMPARE(surface->child(2)->rect(),
             QRect(m_form->mapToGlobal(QPoint(237, 157)), QSize(70, 74)));
    const QPoint onArrows = m_form->mapToGlobal(QPoint(250, 170));
    QCOMPARE(surface->childAt(onArrows.x(), onArrows.y()), surface->child(2));

    // A head offers its arrow, not its lamps, which its description reads.
    QAccessibleInterface* first = namedChild(view, QStringLiteral("Feu 0"));
    QVERIFY(first != nullptr);
    QCOMPARE(first->childCount(), 1);
    QCOMPARE(first->child(0)->text(QAccessible::Name),
             QStringLiteral("Flèche de dégagement vers la droite"));
    QCOMPARE(namedChild(view, QStringLiteral("Feu 1"))->child(0)->text(QAccessible::Name),
             QStringLiteral("Flèche de dégagement vers la gauche"));
    QCOMPARE(namedChild(view, QStringLiteral("Feu 2"))->childCount(), 0);
    // The view offers the surface, the six heads and the picture box, in that order.
    QCOMPARE(view->childCount(), 8);
    QCOMPARE(view->child(0)->object(), m_form->view()->surface());
    QCOMPARE(view->child(7)->text(QAccessible::Name), QStringLiteral("Emblème"));
}

void Form1AccessibilityTest::focusIsVisible_data() {
    QTest::addColumn<QString>("elsewhere");
    for (const char* name : {"Valeur(0)", "Valeur(1)", "Valeur(2)", "Arret", "Go(0)", "Valeur(3)",
                             "Vorpel", "Go(1)"}) {
        QTest::newRow(name) << (QLatin1String(name) == QLatin1String("Go(1)") ? "Valeur(0)"
                                                                              : "Go(1)");
    }
}

void Form1AccessibilityTest::focusIsVisible() {
    QFETCH(QString, elsewhere);
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // No blinking cursor in the way of the comparison.
    QApplication::setCursorFlashTime(0);
    QWidget* target = item(QTest::currentDataTag());
    item(qPrintable(elsewhere))->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage before = shotOf(m_form.get(), target);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    QCoreApplication::processEvents();
    const QImage after = shotOf(m_form.get(), target);

    // Pixels whose colour changes with a contrast of at least 3:1, enough of them to
    // run along half of each edge of the control.
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (contrast(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))) >= 3.0) {
                ++changed;
            }
        }
    }
    const int wanted = (before.width() + before.height()) / 2;
    QVERIFY2(changed >= wanted,
             qPrintable(QStringLiteral("%1 pixels change, %2 wanted").arg(changed).arg(wanted)));
}

void Form1AccessibilityTest::captionsReadable() {
    for (int i = 0; i < 4; ++i) {
        auto* caption = item<QLineEdit>(qPrintable(QStringLiteral("Texte(%1)").arg(i)));
        QVERIFY(!caption->isEnabled());
        const QImage image = shotOf(m_form.get(), caption);
        // Inside the box's frame.
        const int inset = static_cast<int>(3 * image.devicePixelRatio());
        const QRect inside = image.rect().adjusted(inset, inset, -inset, -inset);
        const QRgb background = commonest(image.copy(inside));
        const double measured = textContrast(image, inside, background);
        QVERIFY2(measured >= 4.5, qPrintable(QStringLiteral("%1: %2:1 on %3")
                                                 .arg(caption->objectName())
                                                 .arg(measured, 0, 'f', 2)
                                                 .arg(QColor(background).name())));
        // Still the disabled look: lighter than the text of an enabled field.
        const QColor text = caption->palette().color(QPalette::Disabled, QPalette::Text);
        const QColor enabled = item<QLineEdit>("Valeur(0)")->palette().color(QPalette::Text);
        QVERIFY(luminance(text) > luminance(enabled) + 0.05);
    }
}

void Form1AccessibilityTest::toolkitTextsAreFrench() {
    auto* field = item<QLineEdit>("Valeur(1)");
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().remove(u'&').section(u'\t', 0, 0);
        }
    }
    QCOMPARE(texts, (QStringList{"Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer",
                                 "Tout sélectionner"}));
    QCOMPARE(QLocale().language(), QLocale::French);

    // The catalogue does not open the fields to control characters: Ctrl+V still beeps.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("6"));
    QCOMPARE(m_beeps, 1);
}

QTEST_MAIN(Form1AccessibilityTest)
#include "Form1AccessibilityTest.moc"
