/*
 * Runs every Google Test test, with the program's fatal handlers installed before anything else.
 */
#include <gtest/gtest.h>

#include "core/fatal.h"

int main(int argc, char** argv)
{
    // Installed first so that they cover flag parsing and every test after it.
    kevra::install_fatal_handlers();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
