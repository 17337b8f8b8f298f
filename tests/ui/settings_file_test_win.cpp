// Where the settings file lies on Windows.

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ui/settings_file.h"

namespace kevra::ui {
namespace {

// Sets APPDATA (nothing: removes it) for as long as it lives.
class ScopedAppData {
public:
    // Saves the current APPDATA before replacing it; when _wgetenv gives null, old_ stays empty
    // and the destructor removes the variable again.
    explicit ScopedAppData(const std::optional<std::wstring>& value)
    {
        if (const wchar_t* old = _wgetenv(L"APPDATA")) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedAppData() { set(old_); }
    ScopedAppData(const ScopedAppData&) = delete;
    ScopedAppData& operator=(const ScopedAppData&) = delete;

private:
    static void set(const std::optional<std::wstring>& value)
    {
        // "NAME=" removes the variable.
        _wputenv((L"APPDATA=" + value.value_or(L"")).c_str());
    }

    std::optional<std::wstring> old_;
};

TEST(SettingsFilePath, LiesInTheRoamingApplicationData)
{
    struct Case {
        const char* name;
        std::optional<std::wstring> app_data;
        const char* path;
    };
    // The Chinese case passes a wide-character APPDATA and expects different narrow bytes back, so
    // the path is converted rather than copied; without APPDATA the expected path is empty.
    const Case cases[] = {
        {"APPDATA", L"C:\\Users\\me\\AppData\\Roaming", "C:\\Users\\me\\AppData\\Roaming\\Kevra\\kevra.ini"},
        {"a user name in Chinese", L"C:\\Users\\\x6211\\AppData\\Roaming",
         "C:\\Users\\\xCE\xD2\\AppData\\Roaming\\Kevra\\kevra.ini"},
        {"no APPDATA: no place", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so APPDATA is restored after every case.
        const ScopedAppData app_data(c.app_data);
        EXPECT_EQ(settings_file_path(), Text(c.path));
    }
}

}  // namespace
}  // namespace kevra::ui
