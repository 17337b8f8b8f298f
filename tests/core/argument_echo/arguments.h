#pragma once
// The program's arguments in UTF-8, as the system passed them.

#include <string>
#include <vector>

std::vector<std::string> utf8_arguments(int argc, char** argv);
