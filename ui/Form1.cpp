// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window's wiring: events in, controller calls out, in the designed start-up order.
#include "Form1.h"

#include "Colours.h"
#include "CommandButton.h"
#include "IntersectionView.h"
#include "Layout.h"
#include "Picture.h"
#include "Strings.h"
#include "StyleFrame.h"
#include "Surface.h"
#include "TimingPanel.h"
#include "TimingPlan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace carrefour {

namespace {

// `window` with the window's text size set, before any child exists: a font set later would
// reach every child already built and lay its text out again.
QWidget* withTextSize(QWidget* window) {
    QFont font = QApplication::font();
    font.setPointSizeF(layout::TextPointSize);
    window->setFont(font);
    return window;
}

} // namespace

Form1::Form1(std::function<void()> beep, QWidget* parent)
    : QWidget(parent)
    , m_view(new IntersectionView(withTextSize(this)))
    , m_carrefour(*m_view)
    , m_panel(new TimingPanel(std::move(beep), this))
    , m_arret(new CommandButton(toQString(layout::Arret.caption), this))
    , m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("Form1"));
    cacheStyleFrame();
    setWindowTitle(toQString(layout::Caption));
    setGeometry(toPixels(layout::Window));

    m_arret->setObjectName(toQString(layout::Arret.name));
    m_arret->setGeometry(toPixels(layout::Arret.rect));

    QWidget* previous = nullptr;
    for (const std::string_view name : layout::FocusOrder) {
        auto* next = findChild<QWidget*>(toQString(name));
        if (previous != nullptr && next != nullptr) {
            setTabOrder(previous, next);
        }
        previous = next;
    }

    connect(m_panel, &TimingPanel::goPressed, this, &Form1::go);
    connect(m_arret, &QPushButton::clicked, this, &QWidget::close);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(layout::TimerInterval);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &Form1::tick);
    m_timer->start();

    load();
    m_panel->field(0)->setFocus();
}

Form1::~Form1() = default;

void Form1::setIcon() {
    // The natural size first, then the version for this screen's pixel density, if denser,
    // then the other sizes the desktop's icons come in.
    QIcon icon(loadPicture(toQString(layout::WindowIcon), 1));
    if (devicePixelRatio() > 1) {
        icon.addPixmap(loadPicture(toQString(layout::WindowIcon), devicePixelRatio()));
    }
    for (const int size : layout::WindowIconSizes) {
        icon.addPixmap(loadPicture(toQString(layout::WindowIconSized).arg(size), 1));
    }
    setWindowIcon(icon);
}

void Form1::load() {
    go(Commande::Appliquer);
    for (std::size_t i = 0; i < layout::Markings.size(); ++i) {
        m_view->surface()->bringToFront({SurfaceItem::Kind::Marking, i});
    }
}

void Form1::tick() {
    const Outcome outcome = m_carrefour.Battement();
    m_view->describeChangedHeads();
    if (!outcome.accepted()) {
        showRefusal(describe(outcome), outcome.field);
    }
}

void Form1::go(Commande index) {
    const std::array<std::string, 4> texts = m_panel->texts();
    const Outcome outcome = m_carrefour.Go(index, texts);
    m_view->describeChangedHeads();
    if (!outcome.accepted()) {
        showRefusal(describe(outcome, TimingPlan(texts).largestValue(outcome.field)),
                    outcome.field);
    } else if (index == Commande::Appliquer && m_refusal != nullptr) {
        // The plan it spoke of has been mended: the message is stale, and the focus
        // stays where the user pressed.
        m_refusalField = -1;
        m_refusal->close();
    }
}

void Form1::showRefusal(const std::string& message, int field) {
    // Neither modal nor stacked: the buttons, the fields and the cycle go on while it
    // shows, and a second refusal takes the place of the first.
    if (m_refusal == nullptr) {
        m_refusal =
            new QMessageBox(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
        m_refusal->setObjectName(QStringLiteral("Refus"));
        m_refusal->setAttribute(Qt::WA_DeleteOnClose);
        m_refusal->setWindowModality(Qt::NonModal);
        connect(m_refusal, &QMessageBox::finished, this, [this] {
            if (QLineEdit* named = m_panel->field(m_refusalField)) {
                named->setFocus();
                named->selectAll();
            }
        });
    }
    m_refusal->setText(QString::fromStdString(message));
    m_refusalField = field;
    m_refusal->show();
    m_refusal->raise();
    m_refusal->activateWindow();
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fromBgr(layout::Background));
    // Converting every size for the window system takes longer than the first frame itself:
    // the icon follows it, once the event that paints the frame is over.
    if (!std::exchange(m_iconAsked, true)) {
        QMetaObject::invokeMethod(this, &Form1::setIcon, Qt::QueuedConnection);
    }
}

void Form1::resizeEvent(QResizeEvent*) {
    m_view->resize(size());
}

void Form1::closeEvent(QCloseEvent* event) {
    // Nothing is asked and nothing is saved: the program ends here.
    m_timer->stop();
    event->accept();
    emit stopped();
    QCoreApplication::exit(0);
}

} // namespace carrefour
