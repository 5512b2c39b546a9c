/*
 * Passes the arguments after the program name to level_tool::Run.
 */
#include <string>
#include <vector>

#include "tools/level_tool/level_tool.h"

int main(int argc, char** argv) { return level_tool::Run(std::vector<std::string>(argv + 1, argv + argc)); }
