// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Building the switch table from the duration texts, and the search for the largest
// value a field can take.
#include "TimingPlan.h"

#include "Duration.h"

#include <algorithm>
#include <limits>

namespace carrefour {

namespace {

// The field with the largest share of the cycle, which is the one to shorten.
int largestShare(const TimingPlan::Durations& d) {
    const std::array<double, 4> shares = {d[GreenAField], d[YellowField] * 3.0, d[GreenBField],
                                          d[GreenGField]};
    return static_cast<int>(std::max_element(shares.begin(), shares.end()) - shares.begin());
}

TimingPlan::Durations read(const Carrefour::Texts& texts) {
    TimingPlan::Durations d{};
    for (std::size_t i = 0; i < d.size(); ++i) {
        d[i] = readDuration(texts[i]);
    }
    return d;
}

} // namespace

TimingPlan::TimingPlan(const Carrefour::Texts& texts)
    : TimingPlan(read(texts)) {
}

TimingPlan::TimingPlan(const Durations& durations)
    : m_durations(durations) {
    const Durations& d = m_durations;
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (d[i] < 0.0) {
            m_outcome = {Fault::NegativeDuration, static_cast<int>(i)};
            return;
        }
    }

    std::array<std::int16_t, 6> seuils{};
    // The phases' durations added in the order of the fields, each yellow counted
    // three times: a sum in another order may round differently.
    const double cycle = d[GreenAField] + d[YellowField] * 3.0 + d[GreenBField] + d[GreenGField];
    if (const std::optional<std::int16_t> entry = toEntry(cycle)) {
        seuils[0] = *entry;
    } else {
        m_outcome = {Fault::CycleTooLong, largestShare(d), 0};
        return;
    }
    // Seuils(k) is Seuils(k - 1) less the duration of the phase before it.
    for (std::size_t k = 1; k < seuils.size(); ++k) {
        const std::size_t field = CyclePhases[k - 1].field;
        if (const std::optional<std::int16_t> entry = toEntry(seuils[k - 1] - d[field])) {
            seuils[k] = *entry;
        } else {
            m_outcome = {Fault::SwitchOutOfRange, static_cast<int>(field), static_cast<int>(k)};
            return;
        }
    }
    if (seuils[5] == std::numeric_limits<std::int16_t>::max()) {
        m_outcome = {Fault::CountdownTooLarge, static_cast<int>(GreenBField), 5};
        return;
    }
    m_seuils = seuils;
}

std::optional<std::int16_t> TimingPlan::largestValue(int field) const {
    if (field < 0 || field >= static_cast<int>(m_durations.size())) {
        return std::nullopt;
    }
    // Every value from 0 up to the largest one is accepted: a larger value only lengthens
    // the cycle, so a search by halves finds the end of that run.
    const auto accepts = [&](int value) {
        Durations tried = m_durations;
        tried[static_cast<std::size_t>(field)] = value;
        return TimingPlan(tried).outcome().accepted();
    };
    int low = 0;
    int high = std::numeric_limits<std::int16_t>::max();
    if (!accepts(low)) {
        return std::nullopt;
    }
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (accepts(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<std::int16_t>(low);
}

} // namespace carrefour
