// The converter's refusal of the source folder through a symbolic link, which only the
// Linux build's tests can make without privileges.

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "convert/convert_run.h"
#include "core/os_text.h"
#include "support/recording_view.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::TempFolder;

TEST(ConvertFolder, RefusesALinkToTheSourceFolderAsOutput)
{
    TempFolder source;
    TempFolder work;
    source.write("a.lrc", "\xEF\xBB\xBF" "abc");
    const Text link = work.child("link");
    ASSERT_EQ(::symlink(text_to_utf8(source.path()).c_str(), text_to_utf8(link).c_str()), 0);
    ProgramState state;
    testing::RecordingView view({});
    EXPECT_EQ(convert_folder(view, state, source.path(), link, TargetEncoding::Gbk).end, ConvertEnd::SameFolder);
    EXPECT_EQ(testing::read_whole_file(source.child("a.lrc")).bytes, "\xEF\xBB\xBF" "abc");
    EXPECT_THAT(source.names(), ::testing::ElementsAre("a.lrc"));
}

}  // namespace
}  // namespace kevra
