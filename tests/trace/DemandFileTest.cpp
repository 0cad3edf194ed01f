// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The demand text's values: whole numbers in the key's range, however many leading
// zeros they carry, and a French refusal naming the line for any other.
#include "SumoDemand.h"
#include "TestNames.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>

namespace carrefour {
namespace {

struct DemandText {
    const char* name;
    std::string text;
    std::string read; // "a_nord=600" for the value of the first key, or the refusal
};

void PrintTo(const DemandText& demand, std::ostream* out) {
    *out << demand.name;
}

class DemandValue : public testing::TestWithParam<DemandText> {};

TEST_P(DemandValue, IsAWholeNumberInItsRange) {
    std::istringstream in(GetParam().text);
    const SumoDemand::Parsed parsed = SumoDemand::read(in);
    EXPECT_EQ(parsed.demand ? "a_nord=" + std::to_string(parsed.demand->value(0)) : parsed.error,
              GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DemandValue,
    testing::Values(
        DemandText{"Plain", "a_nord = 600\n", "a_nord=600"},
        DemandText{"LeadingZeros", "a_nord = 00600\n", "a_nord=600"},
        DemandText{"MoreLeadingZerosThanDigits", "a_nord = 000000600\n", "a_nord=600"},
        DemandText{"Zeros", "a_nord = 00000000000000000000\n", "a_nord=0"},
        DemandText{"Top", "a_nord = 0003600\n", "a_nord=3600"},
        DemandText{
            "OverTheTop", "a_nord = 0003601\n",
            "demande, ligne 1\u00A0: «\u00A0a_nord\u00A0» vaut un nombre entier de 0 à 3\u202F600, "
            "pas «\u00A00003601\u00A0»"},
        DemandText{
            "MoreDigitsThanAnInt", "\na_nord = 99999999999\n",
            "demande, ligne 2\u00A0: «\u00A0a_nord\u00A0» vaut un nombre entier de 0 à 3\u202F600, "
            "pas «\u00A099999999999\u00A0»"},
        DemandText{
            "Negative", "a_nord = -600\n",
            "demande, ligne 1\u00A0: «\u00A0a_nord\u00A0» vaut un nombre entier de 0 à 3\u202F600, "
            "pas «\u00A0-600\u00A0»"},
        DemandText{"SaturationUnderItsBottom", "sature_a = 00099\n",
                   "demande, ligne 1\u00A0: «\u00A0sature_a\u00A0» vaut un nombre entier de 100 à "
                   "3\u202F600, pas «\u00A000099\u00A0»"}),
    test::byName);

} // namespace
} // namespace carrefour
