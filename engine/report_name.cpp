/*
 * Derives the report file's name from the input file's name.
 */
#include "report_name.h"

namespace dg {

std::string reportName(std::string_view input) {
    const std::size_t slash = input.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = input.rfind('.');
    // A dot in a folder name is ignored: "a.b/deck" gives "a.b/deck.RPT", while "deck.inp" gives
    // "deck.RPT".
    if (dot != std::string_view::npos && dot >= start) return std::string(input.substr(0, dot + 1)) + "RPT";
    return std::string(input) + ".RPT";
}

}  // namespace dg
