/*
 * Checks that run_program, waiting or not, leaves this process no child to reap, so waitpid
 * reports ECHILD.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>

#include "core/process.h"

namespace kevra {
namespace {

TEST(RunProgramPosix, LeavesNoChildBehind)
{
    ASSERT_TRUE(run_program("true", false));
    ASSERT_TRUE(run_program("true", true));
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace kevra
