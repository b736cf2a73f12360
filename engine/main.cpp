// dgex: the DECKGEO geometry engine. dgex [input]
#include "driver.h"

int main(int argc, char** argv) { return dg::runMain(argc, argv); }
