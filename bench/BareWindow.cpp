// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// carrefour-bare-window: the cheapest window that needs the toolkit's style and
// fonts as the program does, to compare the program's start-up and memory with:
// a widget of the program's client size and place holding one push button and one
// line edit with short French texts, in the program's text size.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Fenêtre témoin"));
    window.setGeometry(4, 37, 646, 393);
    QFont font = QApplication::font();
    font.setPointSizeF(7.5);
    window.setFont(font);
    auto* button = new QPushButton(QStringLiteral("Arrêt"), &window);
    button->setGeometry(552, 264, 65, 25);
    auto* field = new QLineEdit(QStringLiteral("Durée"), &window);
    field->setGeometry(600, 48, 33, 19);
    window.show();
    return QApplication::exec();
}
