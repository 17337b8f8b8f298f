// Where the settings file lies on Linux, and what a window program does with a bad one.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "ui/settings_file.h"

namespace kevra::ui {
namespace {

using testing::TempFolder;

// Sets an environment variable (nothing: unsets it) for as long as it lives.
class ScopedVariable {
public:
    // Reads the old value before setting the new one so the destructor can put it back; getenv
    // gives null for an unset variable, which leaves old_ empty so the destructor unsets it again.
    // name_ keeps only the pointer, so the name must outlive the object; every caller here passes
    // a string literal.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedVariable() { set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // The third argument 1 lets setenv overwrite a value that is already there.
    void set(const std::optional<std::string>& value)
    {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsFilePath, FollowsTheBaseDirectoryRules)
{
    struct Case {
        const char* name;
        std::optional<std::string> config_home;
        std::optional<std::string> home;
        const char* path;
    };
    // The empty and the relative XDG_CONFIG_HOME fall back to HOME/.config, just as an unset one
    // does; with neither variable the expected path is an empty Text.
    const Case cases[] = {
        {"XDG_CONFIG_HOME", "/cfg", "/home/me", "/cfg/kevra/kevra.conf"},
        {"no XDG_CONFIG_HOME: ~/.config", std::nullopt, "/home/me", "/home/me/.config/kevra/kevra.conf"},
        {"an empty XDG_CONFIG_HOME counts as none", "", "/home/me", "/home/me/.config/kevra/kevra.conf"},
        {"a relative XDG_CONFIG_HOME counts as none", "cfg", "/home/me", "/home/me/.config/kevra/kevra.conf"},
        {"a home folder in Chinese", std::nullopt, "/home/\xE6\x88\x91", "/home/\xCE\xD2/.config/kevra/kevra.conf"},
        {"neither variable: no place", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both guards live inside the loop body, so each case gets its environment back before the
        // next case sets its own.
        const ScopedVariable config_home("XDG_CONFIG_HOME", c.config_home);
        const ScopedVariable home("HOME", c.home);
        // In the Chinese case the expected bytes differ from those in HOME, so settings_file_path
        // must convert the folder name rather than copy it.
        EXPECT_EQ(settings_file_path(), Text(c.path));
    }
}

TEST(WindowSettings, ABadFileIsToldOnceAndTheDefaultsHold)
{
    TempFolder config;
    // This makes the settings path resolve to the temporary folder's kevra/kevra.conf, which is
    // the same path as file below.
    const ScopedVariable config_home("XDG_CONFIG_HOME", config.path().str());
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        std::string source;
        std::vector<Text> messages;
    };
    const Text file = config.child("kevra/kevra.conf");
    // The cases share one folder and run in order: "no file" must come first, because a written
    // file is never removed, and the bad file overwrites the good one. Each case starts from a
    // fresh ProgramState, whose source is "auto".
    const Case cases[] = {
        {"no file", nullptr, "auto", {}},
        {"a good file", "source = lrclib\n", "lrclib", {}},
        {"a bad file", "source = lrclib\nsource = all\n", "auto",
         {concat_text("设置文件有误，本次使用默认设置：", file,
                      ":2: source takes auto, embedded, keyword, form or lrclib, not all/提示")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content) {
            config.write("kevra/kevra.conf", c.content);
        }
        std::vector<Text> messages;
        ProgramState state;
        // Each message is stored as its text and title joined by "/", so one stored entry means
        // the bad file was reported exactly once.
        window_settings(state,
                        [&](const Text& text, const Text& title) { messages.push_back(concat_text(text, "/", title)); });
        EXPECT_EQ(state.settings.source, c.source);
        EXPECT_EQ(messages, c.messages);
    }
}

}  // namespace
}  // namespace kevra::ui
