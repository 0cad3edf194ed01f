// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The notation and the French names of a head's lamps.
#include "HeadLamps.h"

#include <string_view>
#include <vector>

namespace carrefour {

namespace {

// The words of the lit lamps, each after `article`, as one list: "a", "a et b", "a, b et c".
std::string litList(HeadLamps lamps, std::string_view article) {
    std::vector<std::string_view> words;
    for (const LampArray array : LampArrays) {
        if (lamps.lit(array)) {
            words.push_back(LampWords[static_cast<std::size_t>(array)]);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += i == 0 ? "" : i + 1 == words.size() ? " et " : ", ";
        text.append(article).append(words[i]);
    }
    return text;
}

} // namespace

std::string HeadLamps::letters() const {
    std::string text;
    for (const LampArray array : LampArrays) {
        text += lit(array) ? LampLetters[static_cast<std::size_t>(array)] : DarkLetter;
    }
    return text;
}

std::string HeadLamps::name() const {
    return dark() ? "éteint" : litList(*this, "");
}

std::string HeadLamps::nameWithArticles() const {
    return dark() ? "aucun feu" : litList(*this, "le ");
}

} // namespace carrefour
