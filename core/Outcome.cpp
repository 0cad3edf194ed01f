// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// French wording of the controller's refusals, shared by the window and the trace tool:
// what does not fit, then what to do about it.
#include "Outcome.h"

#include "FrenchText.h"

#include <limits>

namespace carrefour {

namespace {

constexpr std::int16_t Minimum = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t Maximum = std::numeric_limits<std::int16_t>::max();

// Whether `field` names a duration field; a sentence words the others without a name.
bool named(int field) {
    return field >= 0 && field < static_cast<int>(DurationCaptions.size());
}

std::string quoted(int field) {
    return guillemets(DurationCaptions[static_cast<std::size_t>(field)]);
}

// What does not fit, before the colon.
std::string cause(const Outcome& outcome) {
    switch (outcome.fault) {
    case Fault::None:
        return {};
    case Fault::NegativeDuration:
        return named(outcome.field) ? "La durée " + quoted(outcome.field) + " est négative"
                                    : "Une durée est négative";
    case Fault::CycleTooLong:
        return "La durée du cycle dépasserait " + formatSeconds(Maximum);
    case Fault::SwitchOutOfRange:
        return "Un seuil du cycle sortirait de " + formatNumber(Minimum) + " à " +
               formatSeconds(Maximum);
    case Fault::CountdownTooLarge:
        return "Le compteur dépasserait " + formatSeconds(Maximum);
    case Fault::CountdownAtMinimum:
        return "Le compteur est à " + formatNumber(Minimum);
    }
    return {};
}

// What to do when the largest value is not known.
std::string remedy(const Outcome& outcome) {
    switch (outcome.fault) {
    case Fault::None:
        return {};
    case Fault::NegativeDuration:
        return "saisissez un nombre de secondes positif";
    case Fault::CycleTooLong:
    case Fault::SwitchOutOfRange:
    case Fault::CountdownTooLarge:
        return named(outcome.field) ? "réduisez " + quoted(outcome.field)
                                    : "réduisez une des durées";
    case Fault::CountdownAtMinimum:
        return "il ne peut plus décroître";
    }
    return {};
}

// What to type, knowing the largest value of the field (or that there is none).
std::string remedy(const Outcome& outcome, std::optional<std::int16_t> largest) {
    if (!named(outcome.field)) {
        return remedy(outcome);
    }
    constexpr std::string_view Others = " avec les autres durées saisies";
    if (!largest) {
        return "aucune valeur de " + quoted(outcome.field) + " ne convient" + std::string(Others);
    }
    if (outcome.fault == Fault::NegativeDuration) {
        return "saisissez une valeur de 0 à " + formatSeconds(*largest) + std::string(Others);
    }
    return quoted(outcome.field) + " ne peut pas dépasser " + formatSeconds(*largest) +
           std::string(Others);
}

std::string sentence(const Outcome& outcome, const std::string& remedy) {
    if (outcome.accepted()) {
        return {};
    }
    return cause(outcome) + std::string(NoBreakSpace) + ": " + remedy + ".";
}

} // namespace

std::string describe(const Outcome& outcome) {
    return sentence(outcome, remedy(outcome));
}

std::string describe(const Outcome& outcome, std::optional<std::int16_t> largest) {
    return sentence(outcome, remedy(outcome, largest));
}

} // namespace carrefour
