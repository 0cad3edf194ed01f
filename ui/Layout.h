// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The window's design as data: every item's place in twips, its texts, and the
// focus order. The window and its parts walk these tables.
#pragma once

#include "Carrefour.h"
#include "Lamp.h"
#include "Twips.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace carrefour::layout {

inline constexpr std::string_view Caption = "Simulation feux de signalisation (Vorpel78)";

// The client area and where its top-left corner opens on the screen.
inline constexpr TwipsRect Window = {60, 555, 9690, 5895};

// 0x00BBGGRR, like the lamp colours.
inline constexpr std::uint32_t Background = 0x00E0E0E0;

// Every text but the road letters is set in the toolkit's default face at this
// size, which the boxes and buttons are made for.
inline constexpr double TextPointSize = 7.5;

// Signal heads Feux(0) to Feux(5): frames without caption.
inline constexpr std::array<TwipsRect, HeadCount> Heads = {{
    {5520, 3480, 300, 1095},
    {2200, 1080, 255, 1095},
    {5520, 1800, 800, 375},
    {1680, 3370, 800, 375},
    {3990, 3480, 255, 850},
    {3720, 1200, 255, 850},
}};

inline constexpr int LampSize = 255;

// The eighteen lamps, each at its place inside the frame of Feux(identifier / 10).
struct LampPlace {
    LampArray array;
    std::int16_t identifier;
    int left, top;
};

inline constexpr std::array<LampPlace, 18> Lamps = {{
    {LampArray::Rouge, 0, 0, 100},
    {LampArray::Jaune, 0, 0, 350},
    {LampArray::Vert, 0, 0, 600},
    {LampArray::Vert, 10, 0, 330},
    {LampArray::Jaune, 10, 0, 570},
    {LampArray::Rouge, 10, 0, 810},
    {LampArray::Rouge, 20, 0, 100},
    {LampArray::Jaune, 20, 250, 100},
    {LampArray::Vert, 20, 500, 100},
    {LampArray::Vert, 30, 0, 100},
    {LampArray::Jaune, 30, 250, 100},
    {LampArray::Rouge, 30, 500, 100},
    {LampArray::Rouge, 40, 0, 100},
    {LampArray::Jaune, 40, 0, 350},
    {LampArray::Vert, 40, 0, 600},
    {LampArray::Vert, 50, 0, 100},
    {LampArray::Jaune, 50, 0, 360},
    {LampArray::Rouge, 50, 0, 600},
}};

// The two arrows, DegagementDroit then DegagementGauche, 240 × 240 inside their head.
struct ArrowPlace {
    std::string_view name;
    int head;
    int left, top;
    std::string_view picture;
    std::string_view accessibleName;
};

inline constexpr int ArrowSize = 240;

inline constexpr std::array<ArrowPlace, 2> Arrows = {{
    {"DegagementDroit", 0, 30, 840, ":/pictures/degagement-droit.ico",
     "Flèche de dégagement vers la droite"},
    {"DegagementGauche", 1, 0, 100, ":/pictures/degagement-gauche.ico",
     "Flèche de dégagement vers la gauche"},
}};

// Road markings Shape1(0) to Shape1(9): the kerbs first, then the two centre lines.
enum class Marking { Kerb, CentreLine };

struct MarkingPlace {
    TwipsRect rect;
    Marking kind;
};

inline constexpr std::array<MarkingPlace, 10> Markings = {{
    {{5280, 3240, 2655, 135}, Marking::Kerb},
    {{0, 3240, 2655, 135}, Marking::Kerb},
    {{5280, 2280, 2655, 135}, Marking::Kerb},
    {{0, 2280, 2655, 135}, Marking::Kerb},
    {{2520, 3240, 135, 2655}, Marking::Kerb},
    {{5280, 3240, 135, 2655}, Marking::Kerb},
    {{5280, -240, 135, 2655}, Marking::Kerb},
    {{2520, -240, 135, 2655}, Marking::Kerb},
    {{3960, 3360, 45, 2655}, Marking::CentreLine},
    {{3960, -360, 45, 2655}, Marking::CentreLine},
}};

// The road letters Label1(0) and Label1(1).
struct LetterPlace {
    TwipsRect rect;
    std::string_view text;
};

inline constexpr std::array<LetterPlace, 2> Letters = {{
    {{3840, 5400, 375, 555}, "A"},
    {{6960, 2520, 375, 555}, "B"},
}};

inline constexpr std::string_view LetterFont = "MS Sans Serif";
inline constexpr int LetterPointSize = 24;

inline constexpr TwipsRect FlecheJaune = {3550, 2350, 1050, 1110};
inline constexpr std::string_view FlecheJaunePicture = ":/pictures/fleche-jaune.png";
inline constexpr std::string_view FlecheJauneName = "Flèches de tourne-à-gauche du carrefour";

inline constexpr TwipsRect Vorpel = {360, 4080, 1545, 1515};
inline constexpr std::string_view VorpelPicture = ":/pictures/vorpel.jpg";
inline constexpr int VorpelBorder = 2;
inline constexpr std::string_view VorpelName = "Emblème";
inline constexpr std::string_view VorpelDescription = "Un feu tricolore au-dessus d’une route";

// What a screen reader says of a head: "Feu 2", then the name of its lamps
// (HeadLamps::name).
inline constexpr std::string_view HeadName = "Feu %1";
inline constexpr std::string_view ArrowShown = "flèche de dégagement allumée";

inline constexpr std::string_view WindowIcon = ":/pictures/carrefour.ico";

// The timing panel Tempo and its rows: caption box Texte(i) and duration field Valeur(i).
inline constexpr TwipsRect Tempo = {7920, 120, 1695, 3735};
inline constexpr std::string_view TempoCaption = "Tempo (seconde)";

struct Row {
    int top;
    std::string_view caption; // empty: no caption box
    std::string_view text;
    std::string_view toolTip;
    int maxLength; // 0: no limit
    bool visible;
};

inline constexpr int CaptionLeft = 120, CaptionWidth = 975;
inline constexpr int FieldLeft = 1080, FieldWidth = 495;
inline constexpr int RowHeight = 285;

inline constexpr std::array<Row, 5> Rows = {{
    {600, DurationCaptions[0], "25", "Durée du vert voie A", 4, true},
    {960, DurationCaptions[1], "6", "Durée du jaune", 0, true},
    {1320, DurationCaptions[2], "20", "Durée du vert voie B", 0, true},
    {1680, DurationCaptions[3], "10", "Durée du vert dégagement gauche", 0, true},
    {2040, "", "1", "Durée du vert dégagement gauche", 0, false},
}};

// The buttons: Go(1) and Go(0) on the panel, Arret on the window. None of them is
// pressed by Enter or Escape.
struct ButtonPlace {
    std::string_view name;
    TwipsRect rect;
    std::string_view caption;
    std::string_view toolTip;
};

struct GoButton {
    Commande index;
    ButtonPlace place;
};

inline constexpr std::array<GoButton, 2> GoButtons = {{
    {Commande::Panne,
     {"Go(1)", {240, 2640, 1215, 375}, "Panne !", "Passage en clignotant sur toutes les voies"}},
    {Commande::Appliquer,
     {"Go(0)",
      {240, 3120, 1215, 375},
      "Appliquer",
      "Appliquer les valeurs pour un fonctionnement normal"}},
}};

inline constexpr ButtonPlace Arret = {"Arret", {8280, 3960, 975, 375}, "Arrêt", ""};

// The controls the Tab key visits, in order; the first has the focus at start.
inline constexpr std::array<std::string_view, 8> FocusOrder = {
    "Valeur(0)", "Valeur(1)", "Valeur(2)", "Arret", "Go(0)", "Valeur(3)", "Vorpel", "Go(1)"};

inline constexpr int TimerInterval = 1000; // milliseconds

} // namespace carrefour::layout
