/*
 * POSIX argv is passed on byte for byte, program name included.
 */
#include "argument_echo/arguments.h"

std::vector<std::string> utf8_arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}
