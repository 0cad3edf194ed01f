// French wording of the controller's refusals, shared by the window and the trace tool.
#include "Outcome.h"

namespace carrefour {

namespace {

std::string quoted(int field) {
    if (field < 0 || field >= static_cast<int>(DurationCaptions.size())) {
        return {};
    }
    return "« " + std::string(DurationCaptions[static_cast<std::size_t>(field)]) + " »";
}

} // namespace

std::string describe(const Outcome& outcome) {
    switch (outcome.fault) {
    case Fault::None:
        return {};
    case Fault::NegativeDuration:
        return "La durée " + quoted(outcome.field) +
               " est négative : saisissez un nombre de secondes positif.";
    case Fault::CycleTooLong:
        return "La durée du cycle dépasse 32767 secondes : réduisez " + quoted(outcome.field) + ".";
    case Fault::SwitchOutOfRange:
        return "Un seuil du cycle sort de l’intervalle -32768 à 32767 : modifiez " +
               quoted(outcome.field) + ".";
    case Fault::CountdownTooLarge:
        return "Le compteur dépasserait 32767 secondes : réduisez " + quoted(outcome.field) + ".";
    case Fault::CountdownAtMinimum:
        return "Le compteur est à -32768 et ne peut plus décroître.";
    }
    return {};
}

} // namespace carrefour
