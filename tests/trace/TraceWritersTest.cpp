// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The writers of a recorded run, through the library: the JSON line and the table
// line of a snapshot, the plan review's findings and order, and the seconds the
// review and the timing diagram write the same way.
#include "PlanReview.h"
#include "Report.h"
#include "RunScripts.h"
#include "Script.h"
#include "Timeline.h"
#include "TimingDiagram.h"
#include "TraceEngine.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace carrefour {
namespace {

using test::record;
using test::script;

std::vector<std::string> reportOf(const std::vector<std::string>& texts, Report::Format format) {
    std::ostringstream out;
    Report report(out, format);
    TraceEngine engine([&report](const Snapshot& step) { report.write(step); });
    engine.run(script(texts));
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Report, WritesOneJsonLinePerStep) {
    const std::vector<std::string> lines = reportOf(
        {"appliquer 25|6|20|10", "battement 60", "appliquer 1|||-1"}, Report::Format::JsonLines);
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[60], R"({"step":61,"event":"battement","Seuils":[73,67,42,36,26,20],)"
                         R"("Compteur":34,"Mode":0,"Degagement":1,"arrows":true,)"
                         R"("heads":["R..","R..","R..","R..","..V","..V"],"error":null})");
    // With the other texts, « Vert voie G » can hold 32 766 s.
    const std::string error =
        "La durée «\u00A0Vert voie G\u00A0» est négative\u00A0: saisissez une valeur de 0 à 32\u202F766\u00A0s avec les autres durées saisies.";
    EXPECT_EQ(lines[61], R"({"step":62,"event":"appliquer","Seuils":[73,67,42,36,26,20],)"
                         R"("Compteur":34,"Mode":0,"Degagement":1,"arrows":true,)"
                         R"("heads":["R..","R..","R..","R..","..V","..V"],"error":")" +
                             error + R"("})");
}

TEST(Report, WritesATableWithOneHeader) {
    const std::vector<std::string> lines =
        reportOf({"panne", "battement 2"}, Report::Format::Table);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("    pas  commande", 0), 0u) << lines[0];
    EXPECT_NE(lines[1].find("panne"), std::string::npos);
    EXPECT_NE(lines[2].find(".J.      .J.      .J.      .J.      .J.      .J."), std::string::npos)
        << lines[2];
    EXPECT_NE(lines[3].find("...      ...      ...      ...      ...      ..."), std::string::npos)
        << lines[3];
}

TEST(PlanReview, RefusedPlanHasTheControllersReasonAlone) {
    const PlanReview review(Appliquer{{"25", "10905", "20", "10"}});
    ASSERT_EQ(review.findings().size(), 1u);
    EXPECT_EQ(review.findings()[0].level, Level::Erreur);
    EXPECT_EQ(
        review.findings()[0].text,
        "La durée du cycle dépasserait 32\u202F767\u00A0s\u00A0: «\u00A0Jaune\u00A0» ne peut pas dépasser 10\u202F904\u00A0s avec les autres durées saisies.");
    EXPECT_TRUE(review.hasError());
}

TEST(PlanReview, PrintsErrorsThenWarningsThenNotes) {
    const PlanReview review(Appliquer{{"0", "2", "20", "10"}});
    EXPECT_FALSE(review.hasError());
    std::ostringstream out;
    review.print(out);
    std::istringstream in(out.str());
    std::vector<std::string> levels;
    for (std::string line; std::getline(in, line);) {
        levels.push_back(line.substr(0, line.find('\xC2')));
    }
    ASSERT_GE(levels.size(), 3u);
    EXPECT_TRUE(std::is_sorted(
        levels.begin(), levels.end(),
        [](const std::string& a, const std::string& b) {
            const auto rank = [](const std::string& level) {
                return std::find(LevelNames.begin(), LevelNames.end(), level) - LevelNames.begin();
            };
            return rank(a) < rank(b);
        }))
        << out.str();
    EXPECT_EQ(levels.front(), "avertissement");
    EXPECT_EQ(levels.back(), "note");
}

TEST(Seconds, ReadTheSameInTheReviewAndTheDiagram) {
    const std::string yellow = "2,125\u00A0s";
    const PlanReview review(Appliquer{{"25", "2.125", "20", "10"}});
    std::ostringstream findings;
    review.print(findings);
    EXPECT_NE(findings.str().find(yellow), std::string::npos) << findings.str();

    const Timeline timeline = record(script({"appliquer 25|2.125|20|10", "battement 5"}));
    std::ostringstream svg;
    TimingDiagram(timeline).write(svg);
    EXPECT_NE(svg.str().find("Jaune " + yellow), std::string::npos);
}

TEST(TimingDiagram, WritesFrenchTypography) {
    const Timeline timeline = record(script({"appliquer 25|6|20|10", "battement 1200", "panne",
                                             "battement 3", "appliquer 25|10905|20|10"}));
    std::ostringstream out;
    TimingDiagram(timeline).write(out);
    std::string svg = out.str();
    // The button's caption "Panne !" is quoted as it is.
    for (std::size_t at; (at = svg.find("Panne !")) != std::string::npos;) {
        svg.erase(at, 7);
    }
    for (const char* wrong : {" :", " ;", " !", " ?", "« ", " »"}) {
        EXPECT_EQ(svg.find(wrong), std::string::npos) << wrong;
    }
    // Seconds and the axis past a thousand are grouped with a narrow no-break space.
    EXPECT_NE(svg.find(">1\u202F000<"), std::string::npos);
    EXPECT_NE(svg.find("1\u202F203 secondes"), std::string::npos);
}

} // namespace
} // namespace carrefour
