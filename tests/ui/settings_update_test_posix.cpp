// A settings file kept elsewhere and linked into its place, as dotfile managers do.

#include <filesystem>

#include <gtest/gtest.h>

#include "core/os_text.h"
#include "support/temp_folder.h"
#include "ui/settings_update.h"

namespace kevra::ui {
namespace {

using testing::read_whole_file;
using testing::TempFolder;

// The link sits in the test folder and leads into dotfiles. After the update it must still be a
// link and the target must hold the added line, so the change goes through the link instead of
// replacing it with a plain file.
TEST(UpdateSettingLine, ChangesTheFileThatALinkLeadsTo)
{
    const TempFolder folder;
    const Text target = folder.write("dotfiles/kevra.conf", "source = auto\n");
    const Text link = folder.child("kevra.conf");
    std::filesystem::create_symlink(text_to_path(target), text_to_path(link));

    EXPECT_TRUE(update_setting_line(link, "last_scan_folder", "/m"));

    EXPECT_TRUE(std::filesystem::is_symlink(text_to_path(link)));
    EXPECT_EQ(read_whole_file(target).bytes, "source = auto\nlast_scan_folder = /m\n");
    // A temporary file written beside the target would still be listed here.
    EXPECT_EQ(folder.names("dotfiles"), std::vector<Text>{"kevra.conf"}) << "no temporary file is left";
}

}  // namespace
}  // namespace kevra::ui
