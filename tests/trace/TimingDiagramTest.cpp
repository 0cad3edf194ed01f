// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The timing diagram that --svg writes: its cells, arrows, phase lines and command
// lines checked against the JSON trace of the same run, its soundness as a
// standalone SVG document whatever the texts, its size on paper, and its rendering.
#include "Lamp.h"
#include "TestNames.h"
#include "TraceProcess.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace carrefour::test {
namespace {

constexpr std::string_view SvgNamespace = "http://www.w3.org/2000/svg";
constexpr std::array<std::string_view, 3> LampFills = {"#FF0000", "#FFFF00", "#008000"};
constexpr std::array<char, 3> LampLetters = {'R', 'J', 'V'};
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;

    std::string get(const std::string& key) const {
        const auto found = attributes.find(key);
        return found == attributes.end() ? std::string() : found->second;
    }
    std::size_t number(const std::string& key) const { return std::stoul(get(key)); }
    double real(const std::string& key) const { return std::stod(get(key)); }
};

struct Svg {
    bool wellFormed = false;
    std::string error;
    std::string rootNamespace;
    std::vector<Element> elements; // in document order, the root first
};

Svg parse(const std::string& path) {
    Svg svg;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        svg.error = "cannot open " + path;
        return svg;
    }
    QXmlStreamReader reader(&file);
    std::vector<std::size_t> open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (svg.elements.empty()) {
                svg.rootNamespace = reader.namespaceUri().toString().toStdString();
            }
            Element element{reader.name().toString().toStdString(), {}, {}};
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                element.attributes[a.qualifiedName().toString().toStdString()] =
                    a.value().toString().toStdString();
            }
            svg.elements.push_back(std::move(element));
            open.push_back(svg.elements.size() - 1);
        } else if (reader.isEndElement()) {
            open.pop_back();
        } else if (reader.isCharacters() && !open.empty()) {
            svg.elements[open.back()].text += reader.text().toString().toStdString();
        }
    }
    svg.wellFormed = !reader.hasError();
    svg.error = reader.errorString().toStdString();
    return svg;
}

// What the JSON trace says the diagram must show.
struct Expected {
    std::vector<std::array<std::string, HeadCount>> heads; // per tick, "RJV" notation
    std::vector<bool> arrows;
    std::vector<std::size_t> commands;     // ticks run before each command
    std::vector<std::size_t> phaseChanges; // normal-cycle ticks whose lamps differ from the last
};

std::string value(const std::string& line, const std::string& key) {
    const std::size_t start = line.find("\"" + key + "\":") + key.size() + 3;
    return line.substr(start, line.find_first_of(",}", start) - start);
}

Expected expectedFrom(const std::vector<std::string>& lines) {
    Expected expected;
    std::vector<bool> normal;
    std::set<std::size_t> restarts;
    bool applied = false;
    for (const std::string& line : lines) {
        const std::string event = value(line, "event");
        const bool accepted = value(line, "error") == "null";
        if (event != "\"battement\"") {
            expected.commands.push_back(expected.heads.size());
            applied = applied || (event == "\"appliquer\"" && accepted);
            if (accepted) {
                restarts.insert(expected.heads.size());
            }
            continue;
        }
        const std::size_t at = line.find("\"heads\":[") + 9;
        std::array<std::string, HeadCount> heads;
        for (std::size_t h = 0; h < heads.size(); ++h) {
            heads[h] = line.substr(at + 1 + 6 * h, 3);
        }
        const std::size_t t = expected.heads.size();
        normal.push_back(applied && value(line, "Mode") == "0");
        if (t > 0 && normal[t] && normal[t - 1] && !restarts.contains(t) &&
            heads != expected.heads.back()) {
            expected.phaseChanges.push_back(t);
        }
        expected.heads.push_back(heads);
        expected.arrows.push_back(value(line, "arrows") == "true");
    }
    return expected;
}

struct DiagramRun {
    Svg svg;
    std::vector<std::string> trace;
    int status = -1;
};

// Files a test writes, removed when it ends, pass or fail.
class ScratchFiles {
public:
    explicit ScratchFiles(std::vector<std::string> paths)
        : m_paths(std::move(paths)) {}
    ~ScratchFiles() {
        for (const std::string& path : m_paths) {
            std::error_code error;
            std::filesystem::remove(path, error);
        }
    }
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

private:
    std::vector<std::string> m_paths;
};

// The run of `commands` with its diagram written to `path`, which stays for the
// caller to remove.
DiagramRun drawInto(const std::string& path, const std::vector<std::string>& commands) {
    std::vector<std::string> arguments = {"--jsonl", "--svg", path};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    const TraceRun run = runTrace(arguments);
    return {parse(path), run.lines, run.status};
}

DiagramRun draw(const std::vector<std::string>& commands) {
    const std::string path = temporaryFile(".svg");
    const ScratchFiles written({path});
    return drawInto(path, commands);
}

struct Script {
    const char* name;
    std::vector<std::string> commands;
};

class DiagramOfRun : public testing::TestWithParam<Script> {};

TEST_P(DiagramOfRun, ShowsEveryTickOfTheTrace) {
    const DiagramRun run = draw(GetParam().commands);
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.svg.wellFormed) << run.svg.error;
    const Expected expected = expectedFrom(run.trace);
    const std::size_t ticks = expected.heads.size();

    // (head, second) → the rects drawn there: y, height, fill.
    struct Band {
        double y;
        double height;
        std::string fill;
    };
    std::map<std::pair<std::size_t, std::size_t>, std::vector<Band>> cells;
    std::set<std::size_t> arrows;
    std::vector<std::size_t> phaseLines;
    std::vector<std::size_t> commandLines;
    for (const Element& e : run.svg.elements) {
        if (e.attributes.contains("data-feu")) {
            const std::size_t begin = e.number("data-debut");
            ASSERT_LE(begin + e.number("data-duree"), ticks);
            for (std::size_t t = begin; t < begin + e.number("data-duree"); ++t) {
                cells[{e.number("data-feu"), t}].push_back(
                    {e.real("y"), e.real("height"), e.get("fill")});
            }
        } else if (e.attributes.contains("data-fleches")) {
            arrows.insert(e.number("data-fleches"));
        } else if (e.get("class") == "phase") {
            phaseLines.push_back(e.number("data-seconde"));
        } else if (e.get("class") == "commande") {
            commandLines.push_back(e.number("data-seconde"));
        }
    }

    for (std::size_t head = 0; head < HeadCount; ++head) {
        double rowHeight = 0;
        for (std::size_t t = 0; t < ticks; ++t) {
            std::vector<Band> bands = cells[{head, t}];
            std::sort(bands.begin(), bands.end(),
                      [](const Band& a, const Band& b) { return a.y < b.y; });
            std::vector<std::string> fills;
            for (std::size_t a = 0; a < LampLetters.size(); ++a) {
                if (expected.heads[t][head][a] == LampLetters[a]) {
                    fills.emplace_back(LampFills[a]);
                }
            }
            if (fills.empty()) {
                fills.emplace_back("none");
            }
            ASSERT_EQ(bands.size(), fills.size()) << "Feux(" << head << ") at " << t;
            double height = 0;
            for (std::size_t i = 0; i < bands.size(); ++i) {
                EXPECT_EQ(bands[i].fill, fills[i]) << "Feux(" << head << ") at " << t;
                EXPECT_DOUBLE_EQ(bands[i].height, bands[0].height);
                if (i > 0) {
                    EXPECT_NEAR(bands[i].y, bands[i - 1].y + bands[i - 1].height, 0.02);
                }
                height += bands[i].height;
            }
            rowHeight = t == 0 ? height : rowHeight;
            EXPECT_NEAR(height, rowHeight, 0.05) << "Feux(" << head << ") at " << t;
        }
    }
    std::set<std::size_t> shown;
    for (std::size_t t = 0; t < ticks; ++t) {
        if (expected.arrows[t]) {
            shown.insert(t);
        }
    }
    EXPECT_EQ(arrows, shown);
    EXPECT_EQ(phaseLines, expected.phaseChanges);
    EXPECT_EQ(commandLines, expected.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DiagramOfRun,
    testing::Values(Script{"DefaultCycle", {"appliquer 25|6|20|10", "battement 73"}},
                    Script{"NoGreenA", {"appliquer 0|6|20|10", "battement 100"}},
                    Script{"TicksBeforeTheApply",
                           {"battement 3", "appliquer 25|6|0|10", "battement 60"}},
                    Script{"NoYellow", {"appliquer 25|0|20|10", "battement 30"}},
                    Script{"PanneAndARefusedApply",
                           {"appliquer 25|6|20|10", "battement 90", "panne", "battement 40",
                            "appliquer 25|6|20|10", "battement 35", "appliquer 25|10905|20|10",
                            "battement 35"}}),
    byName);

struct Typed {
    const char* name;
    std::string text;  // typed in « Vert voie A »
    std::string label; // the command's label as a reader of the SVG sees it
};

class TypedText : public testing::TestWithParam<Typed> {};

TEST_P(TypedText, LeavesAStandaloneWellFormedDocument) {
    const DiagramRun run = draw({"appliquer " + GetParam().text + "|6|20|10", "battement 5"});
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(run.svg.wellFormed) << run.svg.error;
    ASSERT_FALSE(run.svg.elements.empty());
    EXPECT_EQ(run.svg.elements.front().name, "svg");
    EXPECT_EQ(run.svg.rootNamespace, SvgNamespace);
    std::vector<std::string> labels;
    for (const Element& e : run.svg.elements) {
        for (const char* forbidden : {"script", "foreignObject", "image", "a", "iframe"}) {
            EXPECT_NE(e.name, forbidden);
        }
        for (const auto& [name, text] : e.attributes) {
            EXPECT_EQ(name.find("href"), std::string::npos) << name;
            EXPECT_EQ(text.find("url("), std::string::npos) << name << "=" << text;
            EXPECT_NE(name.rfind("on", 0), 0u) << name;
        }
        if (e.name == "text" && e.text.rfind("Appliquer", 0) == 0) {
            labels.push_back(e.text);
        }
    }
    EXPECT_EQ(labels, std::vector<std::string>{GetParam().label});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedText,
    testing::Values(
        Typed{"Markup", "<&\"'>", "Appliquer <&\"'>|6|20|10"},
        Typed{"EndOfCharacterData", "]]>", "Appliquer ]]>|6|20|10"},
        Typed{"InvalidUtf8", "\xff\xc3",
              "Appliquer " + std::string(Replacement) + std::string(Replacement) + "|6|20|10"},
        // "<" written in two bytes: a lax decoder would let it through raw.
        Typed{"OverlongLessThan", "\xc0\xbc",
              "Appliquer " + std::string(Replacement) + std::string(Replacement) + "|6|20|10"},
        Typed{"Surrogate", "\xed\xa0\x80", "Appliquer " + std::string(Replacement) + "|6|20|10"},
        Typed{"ControlCharacters", "\x01\x1f",
              "Appliquer " + std::string(Replacement) + std::string(Replacement) + "|6|20|10"},
        Typed{"LongAccentedText", "éééééééééé", "Appliquer éééééééé…|6|20|10"},
        Typed{"RefusedHugeNumber", std::string(400, '9'), "Appliquer 99999999…|6|20|10 (refusé)"}),
    byName);

// The printed size of the root element and of its user unit, in millimetres.
struct Paper {
    double width = 0;
    double height = 0;
    double perUnit = 0;
};

Paper paperOf(const Svg& svg) {
    const Element& root = svg.elements.front();
    const std::string box = root.get("viewBox");
    const double boxWidth = std::stod(box.substr(box.find(' ', box.find(' ') + 1)));
    const double width = std::stod(root.get("width"));
    return {width, std::stod(root.get("height")), width / boxWidth};
}

// The printed width of one second, from the first cell.
double secondWidth(const Svg& svg, const Paper& paper) {
    for (const Element& e : svg.elements) {
        if (e.attributes.contains("data-feu")) {
            return e.real("width") / static_cast<double>(e.number("data-duree")) * paper.perUnit;
        }
    }
    return 0;
}

class PrintedSize : public testing::TestWithParam<int> {};

TEST_P(PrintedSize, FitsA4LandscapeUpTo200TicksAndGrowsWiderBeyond) {
    constexpr double A4Width = 297.0;
    constexpr double A4Height = 210.0;
    constexpr double SmallestText = 2.5; // millimetres, about 7 points
    const int ticks = GetParam();
    const DiagramRun run = draw({"appliquer 25|6|20|10", "battement " + std::to_string(ticks)});
    ASSERT_TRUE(run.svg.wellFormed) << run.svg.error;
    const Paper paper = paperOf(run.svg);
    ASSERT_EQ(run.svg.elements.front().get("width").substr(
                  run.svg.elements.front().get("width").size() - 2),
              "mm");
    for (const Element& e : run.svg.elements) {
        if (e.name == "text") {
            EXPECT_GE(e.real("font-size") * paper.perUnit, SmallestText) << e.text;
        }
    }
    EXPECT_LE(paper.height, A4Height);
    if (ticks <= 200) {
        EXPECT_DOUBLE_EQ(paper.width, A4Width);
    } else {
        const DiagramRun a4 = draw({"appliquer 25|6|20|10", "battement 200"});
        EXPECT_GT(paper.width, A4Width);
        EXPECT_NEAR(secondWidth(run.svg, paper), secondWidth(a4.svg, paperOf(a4.svg)), 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Ticks, PrintedSize, testing::Values(1, 73, 200, 201, 1000),
                         testing::PrintToStringParamName());

TEST(DiagramPicture, RendersEachLitSecondAsTheSameArea) {
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "rsvg-convert is missing (Debian package librsvg2-bin): not rendered";
    }
    const std::string svg = temporaryFile(".svg");
    const std::string png = temporaryFile(".png");
    const ScratchFiles written({svg, png});
    const DiagramRun run = drawInto(svg, {"appliquer 25|6|20|10", "battement 73"});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(std::system(
                  ("rsvg-convert -w 1188 -o " + shellQuoted(png) + " " + shellQuoted(svg)).c_str()),
              0);
    const QImage image = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1188);

    std::array<QRgb, 3> colours{};
    for (std::size_t a = 0; a < LampFills.size(); ++a) {
        colours[a] = QColor(QString::fromLatin1(LampFills[a].data(), 7)).rgb();
    }
    std::array<double, 3> pixels{};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            for (std::size_t a = 0; a < colours.size(); ++a) {
                pixels[a] += p == colours[a] ? 1.0 : 0.0;
            }
        }
    }
    std::array<double, 3> seconds{};
    for (const auto& heads : expectedFrom(run.trace).heads) {
        for (const std::string& head : heads) {
            for (std::size_t a = 0; a < LampLetters.size(); ++a) {
                seconds[a] += head[a] == LampLetters[a] ? 1.0 : 0.0;
            }
        }
    }
    for (std::size_t a = 0; a < LampFills.size(); ++a) {
        ASSERT_GT(seconds[a], 0.0);
        EXPECT_GT(pixels[a], 0.0) << LampFills[a];
        // The legend's swatches add a little to each colour.
        EXPECT_NEAR(pixels[a] / seconds[a], pixels[0] / seconds[0], 0.05 * pixels[0] / seconds[0])
            << LampFills[a];
    }
}

} // namespace
} // namespace carrefour::test
