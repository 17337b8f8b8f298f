/*
 * Builds default Settings by passing each row's default text through its setter, and routes a
 * key's change to its row's setter.
 */
#include "run/settings.h"

#include "run/setting_table.h"

namespace kevra {

Settings default_settings()
{
    Settings settings;
    for (const SettingRow& row : setting_rows()) {
        row.set(settings, Text(row.default_value));
    }
    return settings;
}

bool is_setting_key(std::string_view key)
{
    return setting_of_key(key) != nullptr;
}

std::optional<Text> set_setting(Settings& settings, std::string_view key, const Text& value)
{
    const SettingRow* row = setting_of_key(key);
    if (row == nullptr) {
        // An unknown key leaves settings unchanged and names itself in the reason.
        return concat_text("is no setting: ", Text(key));
    }
    return row->set(settings, value);
}

}  // namespace kevra
