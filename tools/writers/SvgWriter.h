// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// A minimal writer of well-formed SVG: elements, attributes and text, escaped so
// that any text a user typed stays character data.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace carrefour {

struct Attribute {
    std::string_view name; // an XML name written as it is: never user text
    std::string value;     // escaped on writing
};

class SvgWriter {
public:
    // Writes the XML declaration and opens the root <svg> element with the SVG
    // namespace, the size in millimetres and a user-unit view box of that size
    // times `unitsPerMillimetre`.
    SvgWriter(std::ostream& out, double width, double height, double unitsPerMillimetre);
    // Closes every element still open.
    ~SvgWriter();

    SvgWriter(const SvgWriter&) = delete;
    SvgWriter& operator=(const SvgWriter&) = delete;

    void open(std::string_view name, std::initializer_list<Attribute> attributes = {});
    void close();
    void empty(std::string_view name, std::initializer_list<Attribute> attributes);
    void text(std::string_view name, std::initializer_list<Attribute> attributes,
              std::string_view content);

    // `value` with at most two decimals, trailing zeros dropped, "." as separator.
    static std::string number(double value);

private:
    void start(std::string_view name, std::initializer_list<Attribute> attributes);

    std::ostream& m_out;
    std::vector<std::string> m_open;
};

} // namespace carrefour
