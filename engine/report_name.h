// The report's name, by the one rule both programs use: the input file's
// name with the extension of its last component replaced by RPT, or .RPT
// added where it has none.
#pragma once

#include <string>
#include <string_view>

namespace dg {

std::string reportName(std::string_view input);

}  // namespace dg
