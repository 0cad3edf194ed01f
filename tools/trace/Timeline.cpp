// Recording of a run of the controller, read back from the trace board.
#include "Timeline.h"

#include "Duration.h"

namespace carrefour {

Heads Timeline::headsOf(const TraceBoard& board) {
    Heads heads{};
    for (std::size_t h = 0; h < heads.size(); ++h) {
        const std::string lamps = board.head(static_cast<int>(h));
        for (std::size_t a = 0; a < heads[h].size(); ++a) {
            heads[h][a] = lamps[a] != '.';
        }
    }
    return heads;
}

void Timeline::recordCommand(Commande command, const Carrefour::Texts& texts,
                             const Outcome& outcome, const Carrefour& carrefour,
                             const TraceBoard& board) {
    CommandMark mark;
    mark.tick = m_ticks.size();
    mark.command = command;
    mark.accepted = outcome.accepted();
    mark.cycle = carrefour.Seuils()[0];
    mark.heads = headsOf(board);
    if (command == Commande::Appliquer) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            mark.texts[i] = std::string(texts[i]);
            mark.durations[i] = readDuration(texts[i]);
        }
        m_planApplied = m_planApplied || mark.accepted;
    }
    m_commands.push_back(std::move(mark));
}

void Timeline::recordTick(const Carrefour& carrefour, const TraceBoard& board) {
    const bool flashing = carrefour.Mode() != 0;
    m_ticks.push_back(
        {headsOf(board), board.arrowsVisible(), m_planApplied && !flashing, flashing});
}

} // namespace carrefour
