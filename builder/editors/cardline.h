// One card of the input file as the builder holds it: Latin-1 bytes,
// column 1 first, one byte a column. Cards read from a file are padded to
// 80 columns; a card made by an editor starts as 81 blanks.
#pragma once

#include <string>

using CardLine = std::string;
