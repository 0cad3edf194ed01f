// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Building the switch table from the duration texts, and the search for the largest
// value a field can take.
#include "TimingPlan.h"

#include "Duration.h"

#include <algorithm>
#include <limits>
#include <string>

namespace carrefour {

namespace {

// Seuils(k) = Seuils(k - 1) − the duration of this field, for k = 1 to 5: yellow,
// green A, yellow, green G, yellow.
constexpr std::array<std::size_t, 5> Subtracted = {1, 0, 1, 3, 1};

constexpr std::size_t YellowField = 1;
constexpr std::size_t GreenBField = 2;

// The field with the largest share of the cycle, which is the one to shorten.
int largestShare(const std::array<double, 4>& d) {
    const std::array<double, 4> shares = {d[0], d[YellowField] * 3.0, d[2], d[3]};
    return static_cast<int>(std::max_element(shares.begin(), shares.end()) - shares.begin());
}

} // namespace

TimingPlan::TimingPlan(const Carrefour::Texts& texts) {
    std::array<double, 4> d{};
    for (std::size_t i = 0; i < d.size(); ++i) {
        d[i] = readDuration(texts[i]);
        if (d[i] < 0.0) {
            m_outcome = {Fault::NegativeDuration, static_cast<int>(i)};
            return;
        }
    }

    std::array<std::int16_t, 6> seuils{};
    const double cycle = d[0] + d[YellowField] * 3.0 + d[2] + d[3];
    if (const std::optional<std::int16_t> entry = toEntry(cycle)) {
        seuils[0] = *entry;
    } else {
        m_outcome = {Fault::CycleTooLong, largestShare(d), 0};
        return;
    }
    for (std::size_t k = 1; k < seuils.size(); ++k) {
        const std::size_t field = Subtracted[k - 1];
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

std::optional<std::int16_t> TimingPlan::largestValue(const Carrefour::Texts& texts, int field) {
    if (field < 0 || field >= static_cast<int>(texts.size())) {
        return std::nullopt;
    }
    // Every value from 0 up to the largest one is accepted: a larger value only lengthens
    // the cycle, so a search by halves finds the end of that run.
    std::string digits;
    const auto accepts = [&](int value) {
        digits = std::to_string(value);
        return TimingPlan(texts.with(static_cast<std::size_t>(field), digits)).outcome().accepted();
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
