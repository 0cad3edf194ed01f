// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The review's rules and thresholds, and the French wording of its findings.
#include "PlanReview.h"

#include "Cycle.h"
#include "DemandTraffic.h"
#include "FrenchText.h"
#include "Outcome.h"
#include "RecordedRun.h"
#include "TrafficModel.h"

#include <algorithm>
#include <cstddef>

namespace carrefour {

namespace {

constexpr std::string_view YellowPractice =
    "IISR, 6e partie\u00A0: 3\u00A0s en agglomération, 5\u00A0s hors agglomération\u00A0; MUTCD 2009, 4D.26\u00A0: 3 à 6\u00A0s";
constexpr std::string_view GreenPractice = "IISR, 6e partie\u00A0: vert minimal de 6\u00A0s";
constexpr std::string_view RedWaitPractice =
    "IISR, 6e partie\u00A0: attente au rouge de 120\u00A0s au plus";
constexpr std::string_view ClearancePractice =
    "IISR, 6e partie\u00A0: rouge de dégagement\u00A0; MUTCD 2009, 4D.26\u00A0: red clearance interval";
constexpr std::string_view SaturationPractice =
    "HCM 2010, chapitre 18\u00A0: degré de saturation d’un groupe de voies";
constexpr std::string_view FlashPractice =
    "MUTCD 2009, chapitre 4D\u00A0: 50 à 60 éclats par minute";

// A duration field and the shortest value practice admits for it.
struct MinimumDuration {
    std::size_t field;
    double seconds;
    std::string_view what;
    std::string_view practice;
};

// The yellow, then the three greens in the order of the pairs.
constexpr std::array MinimumDurations = {
    MinimumDuration{YellowField, 3.0, "le jaune le plus court admis", YellowPractice},
    MinimumDuration{Pairs[0].greenField, 6.0, "le vert minimal", GreenPractice},
    MinimumDuration{Pairs[1].greenField, 6.0, "le vert minimal", GreenPractice},
    MinimumDuration{Pairs[2].greenField, 6.0, "le vert minimal", GreenPractice},
};

constexpr std::size_t MaxRedWait = 120;
constexpr std::size_t FlashingTicks = 60;
constexpr std::size_t MinFlashesPerMinute = 50;
constexpr std::size_t MaxFlashesPerMinute = 60;
// A finding lists at most this many runs of seconds.
constexpr std::size_t MaxRuns = 4;

using enum LampArray;

// What a head may show that a finding names: nothing, or two or three lamps at once.
constexpr std::array<HeadLamps, 5> Unusual = {HeadLamps{}, HeadLamps{Rouge, Jaune},
                                              HeadLamps{Rouge, Vert}, HeadLamps{Jaune, Vert},
                                              HeadLamps::allLit()};

// "Feux(2)", "Feux(2) et Feux(3)", "Feux(0), Feux(1) et Feux(2)".
std::string headList(const std::vector<std::size_t>& heads) {
    std::string text;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        text += i == 0 ? "" : i + 1 == heads.size() ? " et " : ", ";
        text += "Feux(" + std::to_string(heads[i]) + ")";
    }
    return text;
}

std::string pairHeads(std::size_t pair) {
    return headList({Pairs[pair].heads.begin(), Pairs[pair].heads.end()});
}

std::string pairName(std::size_t pair) {
    return pairHeads(pair) + " (" + guillemets(DurationCaptions[Pairs[pair].greenField]) + ")";
}

// "à la seconde 5", "aux secondes 1 à 20, 74 et 90 à 93", at most MaxRuns runs.
std::string secondList(const std::vector<std::size_t>& seconds) {
    if (seconds.size() == 1) {
        return "à la seconde " + formatNumber(static_cast<double>(seconds.front()));
    }
    return "aux secondes " + formatRuns(seconds, " et ", MaxRuns);
}

std::string seconds(std::size_t count) {
    return formatSeconds(static_cast<double>(count));
}

} // namespace

PlanReview::PlanReview(const Appliquer& plan, const SumoDemand& demand) {
    RecordedRun recorded;
    recorded.run(plan);
    const Snapshot& applied = recorded.engine().last();
    if (!applied.outcome.accepted()) {
        add(Level::Erreur, applied.refusal);
        return;
    }

    const auto cycle =
        static_cast<std::size_t>(std::max<int>(recorded.engine().carrefour().Seuils()[0], 1));
    recorded.run(Battements{static_cast<std::int32_t>(2 * cycle)});
    recorded.run(Panne{});
    recorded.run(Battements{static_cast<std::int32_t>(FlashingTicks)});

    const Timeline& timeline = recorded.timeline();
    const std::vector<Timeline::Mark> commands = timeline.commands();
    const Run run{timeline.ticks(), commands.front().step, commands.back().step, 2 * cycle};
    for (const Snapshot* tick : run.ticks) {
        if (!tick->outcome.accepted()) {
            add(Level::Erreur, tick->refusal);
            return;
        }
    }
    checkLamps(run);
    checkDurations(run.apply->durations);
    checkSaturation(run.apply->durations, demand);
    checkRedWaits(run);
    checkClearance(run);
    checkFlashing(run);
}

void PlanReview::add(Level level, std::string text, std::string_view reference) {
    m_findings.push_back({level, std::move(text), reference});
}

bool PlanReview::hasError() const {
    return std::any_of(m_findings.begin(), m_findings.end(),
                       [](const Finding& f) { return f.level == Level::Erreur; });
}

void PlanReview::print(std::ostream& out) const {
    std::vector<Finding> sorted = m_findings;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Finding& a, const Finding& b) { return a.level < b.level; });
    for (const Finding& f : sorted) {
        out << LevelNames[static_cast<std::size_t>(f.level)] << NoBreakSpace << ": " << f.text;
        if (!f.reference.empty()) {
            out << " [" << f.reference << "]";
        }
        out << '\n';
    }
}

void PlanReview::checkLamps(const Run& run) {
    // Heads that show the same lamps at the same seconds make one finding.
    struct Observation {
        HeadLamps lamps;
        std::vector<std::size_t> seconds;
        std::vector<std::size_t> heads;
    };
    std::vector<Observation> observations;
    for (std::size_t head = 0; head < HeadCount; ++head) {
        for (const HeadLamps lamps : Unusual) {
            std::vector<std::size_t> seconds;
            for (std::size_t t = 0; t < run.cycleTicks; ++t) {
                if (run.ticks[t]->heads[head] == lamps) {
                    seconds.push_back(t + 1);
                }
            }
            if (seconds.empty()) {
                continue;
            }
            const auto same =
                std::find_if(observations.begin(), observations.end(), [&](const Observation& o) {
                    return o.lamps == lamps && o.seconds == seconds;
                });
            if (same != observations.end()) {
                same->heads.push_back(head);
            } else {
                observations.push_back({lamps, std::move(seconds), {head}});
            }
        }
    }
    for (const Observation& o : observations) {
        const bool plural = o.heads.size() > 1;
        if (o.lamps.dark()) {
            add(Level::Avertissement, headList(o.heads) +
                                          (plural ? " sont éteints" : " est éteint") +
                                          ", aucun feu allumé, " + secondList(o.seconds) + ".");
        } else {
            add(Level::Avertissement, headList(o.heads) + (plural ? " montrent" : " montre") +
                                          " à la fois " + o.lamps.nameWithArticles() + " " +
                                          secondList(o.seconds) + ".");
        }
    }

    for (std::size_t pair = 0; pair < Pairs.size(); ++pair) {
        bool green = false;
        for (std::size_t t = 0; t < run.cycleTicks; ++t) {
            for (const std::size_t head : Pairs[pair].heads) {
                green = green || run.ticks[t]->heads[head].lit(Vert);
            }
        }
        if (!green) {
            add(Level::Avertissement, pairName(pair) +
                                          " ne passent jamais au vert en deux cycles (" +
                                          seconds(run.cycleTicks) + ").");
        }
    }
}

void PlanReview::checkDurations(const std::array<double, 4>& durations) {
    for (const MinimumDuration& rule : MinimumDurations) {
        const double value = durations[rule.field];
        if (value < rule.seconds) {
            add(Level::Avertissement,
                guillemets(DurationCaptions[rule.field]) + " dure " + formatSeconds(value) +
                    ", moins que " + std::string(rule.what) + " de " + formatSeconds(rule.seconds) +
                    ".",
                rule.practice);
        }
    }
}

void PlanReview::checkSaturation(const std::array<double, 4>& durations, const SumoDemand& demand) {
    const advice::PlanFigures figures = advice::TrafficModel(trafficOf(demand)).evaluate(durations);
    for (std::size_t i = 0; i < advice::LaneGroups.size(); ++i) {
        const advice::GroupFigures& group = figures.groups[i];
        const advice::LaneGroup& lanes = advice::LaneGroups[i];
        if (group.flow > 0 && !(group.saturation < 1)) {
            add(Level::Avertissement,
                guillemets(lanes.name) + ", servi par " +
                    guillemets(DurationCaptions[lanes.greenField]) + ", reçoit " +
                    formatNumber(group.flow, 0) + "\u00A0véh/h pour une capacité de " +
                    formatNumber(group.capacity, 0) +
                    "\u00A0véh/h avec ce plan (degré de "
                    "saturation " +
                    formatNumber(group.saturation, 2) +
                    ")\u00A0: sa file grandit de cycle en cycle.",
                SaturationPractice);
        }
    }
}

void PlanReview::checkRedWaits(const Run& run) {
    for (std::size_t pair = 0; pair < Pairs.size(); ++pair) {
        std::size_t longest = 0;
        bool unfinished = false;
        for (const std::size_t head : Pairs[pair].heads) {
            std::size_t wait = 0;
            for (std::size_t t = 0; t < run.cycleTicks; ++t) {
                const HeadLamps lamps = run.ticks[t]->heads[head];
                wait = lamps.lit(Rouge) && !lamps.lit(Vert) ? wait + 1 : 0;
                if (wait > longest) {
                    longest = wait;
                    unfinished = t + 1 == run.cycleTicks;
                }
            }
        }
        if (longest > MaxRedWait) {
            add(Level::Avertissement,
                pairName(pair) + " restent au rouge " + (unfinished ? "au moins " : "") +
                    seconds(longest) + " d’affilée, plus que " + seconds(MaxRedWait) + ".",
                RedWaitPractice);
        }
    }
}

void PlanReview::checkClearance(const Run& run) {
    // A green that comes on at the very tick a yellow of another pair goes out.
    std::array<std::vector<std::size_t>, PairCount> starts;
    for (std::size_t t = 0; t < run.cycleTicks; ++t) {
        // Before the first tick, the lamps the apply left.
        const Heads& was = t == 0 ? run.apply->heads : run.ticks[t - 1]->heads;
        const Heads& is = run.ticks[t]->heads;
        for (std::size_t pair = 0; pair < starts.size(); ++pair) {
            bool greenStarts = false;
            for (const std::size_t head : Pairs[pair].heads) {
                greenStarts = greenStarts || (is[head].lit(Vert) && !was[head].lit(Vert));
            }
            bool yellowEnds = false;
            for (std::size_t other = 0; other < is.size(); ++other) {
                yellowEnds = yellowEnds || (pairOf(other) != pair && was[other].lit(Jaune) &&
                                            !is[other].lit(Jaune));
            }
            if (greenStarts && yellowEnds) {
                starts[pair].push_back(t + 1);
            }
        }
    }
    std::string list;
    for (std::size_t pair = 0; pair < starts.size(); ++pair) {
        if (!starts[pair].empty()) {
            list +=
                (list.empty() ? "" : "\u00A0; ") + pairHeads(pair) + " " + secondList(starts[pair]);
        }
    }
    if (!list.empty()) {
        add(Level::Note,
            "aucun rouge intégral entre la fin d’un jaune et le vert suivant\u00A0: le vert s’allume à la seconde même où le jaune d’une autre paire s’éteint (" +
                list + ").",
            ClearancePractice);
    }
}

void PlanReview::checkFlashing(const Run& run) {
    const auto yellowsLit = [](const Heads& heads) {
        return std::all_of(heads.begin(), heads.end(),
                           [](const HeadLamps lamps) { return lamps.lit(Jaune); });
    };
    std::vector<std::size_t> onsets;
    std::size_t litTicks = 0;
    bool was = yellowsLit(run.panne->heads);
    for (std::size_t t = run.cycleTicks; t < run.ticks.size(); ++t) {
        const bool lit = yellowsLit(run.ticks[t]->heads);
        if (lit && !was) {
            onsets.push_back(t);
        }
        was = lit;
    }
    if (onsets.size() < 2) {
        return;
    }
    const std::size_t period = (onsets.back() - onsets.front()) / (onsets.size() - 1);
    for (std::size_t t = onsets.front(); t < onsets.front() + period; ++t) {
        litTicks += yellowsLit(run.ticks[t]->heads) ? 1u : 0u;
    }
    const std::size_t perMinute = FlashingTicks / period;
    if (perMinute < MinFlashesPerMinute || perMinute > MaxFlashesPerMinute) {
        add(Level::Note,
            "en " + guillemets("Panne !") + ", les jaunes clignotent " +
                formatNumber(static_cast<double>(perMinute)) + " fois par minute (" +
                seconds(litTicks) + " allumés, " + seconds(period - litTicks) +
                " éteints), là où la pratique américaine demande " +
                std::to_string(MinFlashesPerMinute) + " à " + std::to_string(MaxFlashesPerMinute) +
                " éclats par minute.",
            FlashPractice);
    }
}

} // namespace carrefour
