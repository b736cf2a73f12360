// dgex: the DECKGEO geometry engine. dgex [input]
#include "run_main.h"

int main(int argc, char** argv) { return dg::runMain(argc, argv); }
