// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The program's one window: the crossroads drawing, the timing panel and the stop
// button, the one-second timer, and the controller they all drive.
#pragma once

#include "Carrefour.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

class QMessageBox;
class QPushButton;
class QTimer;

namespace carrefour {

class IntersectionView;
class TimingPanel;

class Form1 final : public QWidget {
    Q_OBJECT

public:
    // Builds the window as laid out, starts Timer1 and runs the load step: the
    // default plan is applied and the road markings raised. Show it afterwards. The window
    // icon is set once the first paint's event is over, not before.
    // `beep` sounds for every key the duration fields refuse.
    explicit Form1(std::function<void()> beep = &QApplication::beep, QWidget* parent = nullptr);
    ~Form1() override;

    // What Timer1 does every second; public so that tests can run ticks at once. A
    // tick the controller refuses is reported like a refused apply.
    void tick();

    const Carrefour& carrefour() const { return m_carrefour; }
    IntersectionView* view() const { return m_view; }
    TimingPanel* panel() const { return m_panel; }

signals:
    // « Arrêt » ends the program: sent once the timer is stopped, as the window closes. Where
    // ending the event loop does not end the program (in a web browser), its host ends it.
    void stopped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void setIcon();
    void go(Commande index);
    // Shows `message` in the one refusal box; closing it puts the focus in
    // Valeur(field), when field is 0 to 3.
    void showRefusal(const std::string& message, int field);

    IntersectionView* m_view;
    Carrefour m_carrefour;
    TimingPanel* m_panel;
    QPushButton* m_arret;
    QTimer* m_timer;
    QPointer<QMessageBox> m_refusal; // null while no refusal shows
    int m_refusalField = -1;
    bool m_iconAsked = false; // the first paint has asked for the icon
};

} // namespace carrefour
