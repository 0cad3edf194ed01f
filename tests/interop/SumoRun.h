// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// Runs the trace tool's SUMO export, netconvert and sumo as processes, and reads
// what SUMO wrote with Qt's XML reader.
#pragma once

#include "TraceProcess.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace carrefour::test {

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;

    std::string get(const std::string& key) const {
        const auto found = attributes.find(key);
        return found == attributes.end() ? std::string() : found->second;
    }
};

// Every element of the file at `path`, in document order; empty when the file is
// missing, and a failed expectation when it is not well-formed.
inline std::vector<XmlElement> readXml(const std::filesystem::path& path) {
    std::vector<XmlElement> elements;
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path;
        return elements;
    }
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            XmlElement element{reader.name().toString().toStdString(), {}};
            for (const auto& attribute : reader.attributes()) {
                element.attributes[attribute.name().toString().toStdString()] =
                    attribute.value().toString().toStdString();
            }
            elements.push_back(std::move(element));
        }
    }
    EXPECT_FALSE(reader.hasError()) << path << ": " << reader.errorString().toStdString();
    return elements;
}

inline std::vector<XmlElement> elementsNamed(const std::vector<XmlElement>& elements,
                                             const std::string& name) {
    std::vector<XmlElement> found;
    for (const XmlElement& element : elements) {
        if (element.name == name) {
            found.push_back(element);
        }
    }
    return found;
}

// A fresh folder for the running test, which does not exist yet when the test
// starts and is removed, with all it holds, when the test ends, pass or fail.
class TestFolder {
public:
    explicit TestFolder(const std::string& suffix = {})
        : m_path(temporaryFile("-sumo" + suffix)) {
        std::filesystem::remove_all(m_path);
    }
    ~TestFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Runs `command` (already quoted for the shell) in `folder`; its output holds
// standard output and standard error together.
inline ProcessRun runIn(const std::filesystem::path& folder, const std::string& command) {
    return runShell("cd " + shellQuoted(folder.string()) + " && " + command + " 2>&1");
}

// Skips the tests that run SUMO where it is not installed (scripts/deps.sh
// installs it with the test packages).
class SumoTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v sumo >/dev/null && command -v netconvert >/dev/null") != 0) {
            GTEST_SKIP() << "sumo and netconvert are not installed";
        }
    }
};

// Builds the network of the scenario in `folder` and runs it for `seconds`: SUMO
// records the seconds 0 to `seconds` - 1.
inline void buildAndRun(const std::filesystem::path& folder, int seconds) {
    const ProcessRun net = runIn(folder, "netconvert -c carrefour.netccfg");
    ASSERT_EQ(net.status, 0) << net.output;
    EXPECT_EQ(net.output.find("Error"), std::string::npos) << net.output;
    const ProcessRun sumo =
        runIn(folder, "sumo -c carrefour.sumocfg --no-step-log --end " + std::to_string(seconds));
    ASSERT_EQ(sumo.status, 0) << sumo.output;
    EXPECT_EQ(sumo.output.find("Error"), std::string::npos) << sumo.output;
}

} // namespace carrefour::test
