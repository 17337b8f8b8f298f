/*
 * Holds one row per setting, together with the setters that check a value's text before storing
 * it. Each setter either stores the value and returns nullopt, or leaves Settings as it was and
 * returns a reason built by not_good. Every row is reached through setting_rows, setting_of_key or
 * setting_of_option, and all three read the one kSettingRows array. default_settings feeds each
 * row's default_value through that row's own setter, so defaults pass the same checks as any other
 * value.
 */
#include "run/setting_table.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "http/web_address.h"
#include "lookup/built_in_lrclib.h"
#include "lookup/built_in_sites.h"
#include "lookup/source_table.h"

namespace kevra {

namespace {

// The longest host name DNS allows.
constexpr std::size_t kLongestHost = 253;

// For takes "yes or no" and value "maybe", the result is "takes yes or no, not maybe".
Text not_good(std::string_view takes, const Text& value)
{
    return concat_text("takes ", takes, ", not ", value);
}

// "auto" and every source's name, as a list in words: "a, b or c".
std::string source_choices()
{
    // The list starts with kAutoSources, and each kind is preceded by ", " except the last, which
    // is preceded by " or ". Kinds a, b and c give "auto, a, b or c", and a single kind a gives
    // "auto or a".
    std::string list = kAutoSources;
    const std::span<const SourceKind> kinds = source_kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        list += i + 1 == kinds.size() ? " or " : ", ";
        list += kinds[i].name;
    }
    return list;
}

// web_address takes any run of letters, digits, "-" and "." for a host; a name that
// DNS could resolve also has no empty label and no label that begins or ends with "-".
bool is_host_name(std::string_view host)
{
    // An empty name, or one longer than 253 characters, is refused before the labels are walked.
    if (host.empty() || host.size() > kLongestHost) {
        return false;
    }
    std::size_t start = 0;
    // The loop runs while start <= size, so a trailing "." yields one more, empty label and is
    // refused: "a.b." splits into "a", "b" and "", which gives false. After the last dot find
    // returns npos, which min caps at size, and the loop then ends with start at size + 1.
    while (start <= host.size()) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.front() == '-' || label.back() == '-') {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// HOST or HOST:PORT, as the sites' addresses and probes take it.
bool is_site(const Text& value)
{
    const std::optional<http::WebAddress> address = http::web_address(concat_text("http://", value));
    return address && address->path.view() == "/" && !value.view().ends_with('/') && is_host_name(address->host.view());
}

std::optional<Text> set_site(Text& site, const Text& value)
{
    if (!is_site(value)) {
        return not_good("HOST or HOST:PORT", value);
    }
    // The site is assigned only after the whole check has passed.
    site = value;
    return std::nullopt;
}

std::optional<Text> set_yes_or_no(bool& field, const Text& value)
{
    // Only the exact words "yes" and "no" count; "Yes" or "1" is refused.
    const std::optional<bool> yes = yes_or_no(value.view());
    if (!yes) {
        return not_good("yes or no", value);
    }
    field = *yes;
    return std::nullopt;
}

std::optional<Text> set_source(Settings& settings, const Text& value)
{
    // "auto" passes; any other name must be found by source_kind, and the reason then lists every
    // choice.
    if (value.view() != kAutoSources && source_kind(value.view()) == nullptr) {
        return not_good(source_choices(), value);
    }
    settings.source = value.str();
    return std::nullopt;
}

// An address that the LRCLIB lookup can put its "/api/..." paths after: no query, no
// fragment, and its "/" at the end dropped.
std::optional<Text> set_lrclib(Settings& settings, const Text& value)
{
    const std::optional<http::WebAddress> address = http::web_address(value);
    // A path holding "?" or "#" would put a query or fragment before the "/api/..." paths, so it
    // is refused along with a host that is no DNS name.
    if (!address || !is_host_name(address->host.view()) ||
        address->path.view().find_first_of("?#") != std::string_view::npos) {
        return not_good("an http:// or https:// address with a host", value);
    }
    std::string_view url = value.view();
    while (url.ends_with('/')) {
        url.remove_suffix(1);
    }
    settings.lrclib_url = Text(url);
    return std::nullopt;
}

std::optional<Text> set_keyword_site(Settings& settings, const Text& value)
{
    return set_site(settings.sites.keyword_site, value);
}

std::optional<Text> set_form_site(Settings& settings, const Text& value)
{
    return set_site(settings.sites.form_site, value);
}

// A count of songs at once: decimal digits alone, 1 to kMostJobs.
std::optional<Text> set_jobs(Settings& settings, const Text& value)
{
    const std::string_view digits = value.view();
    int32_t jobs = 0;
    // The end check refuses trailing text such as "4x", the range check refuses "0" and "17", and
    // a number too large for int32_t fails with an error from from_chars.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), jobs);
    if (error != std::errc() || end != digits.data() + digits.size() || jobs < 1 || jobs > kMostJobs) {
        return not_good(concat_text("a number from 1 to ", number_to_text(kMostJobs)).view(), value);
    }
    settings.jobs = jobs;
    return std::nullopt;
}

std::optional<Text> set_formats(Settings& settings, const Text& value)
{
    // On any unknown name, the reason lists the comma-joined names of song_formats(), and
    // settings.formats stays unchanged.
    const FormatList list = parse_format_list(value);
    if (!list.unknown.empty()) {
        std::string names;
        for (const SongFormat& format : song_formats()) {
            names += names.empty() ? "" : ",";
            names += format.name;
        }
        return concat_text("takes mp3, all or a list of ", names, ", not ", list.unknown);
    }
    settings.formats = list.formats;
    return std::nullopt;
}

std::optional<Text> set_subfolders(Settings& settings, const Text& value)
{
    return set_yes_or_no(settings.subfolders, value);
}

std::optional<Text> set_skip_existing(Settings& settings, const Text& value)
{
    return set_yes_or_no(settings.skip_existing, value);
}

// Rows are in help order, and each default_value must pass its own setter, since default_settings
// feeds it through set. An empty values string marks a flag (subfolders, skip_existing), and the
// jobs default "4" agrees with kDefaultJobs.
constexpr SettingRow kSettingRows[] = {
    {"source", "--source", "auto|embedded|keyword|form|lrclib", "auto",
     "Where lyrics come from. auto (the default): the lyric the song carries in its tags, then the keyword or form "
     "site where named (when both are, the one that answers an echo faster), then LRCLIB. embedded, keyword, form or "
     "lrclib: that source alone; embedded makes no network request.",
     set_source},
    {"lrclib", "--lrclib", "URL", kBuiltInLrclibUrl,
     "Ask the LRCLIB service at URL: http:// or https://, a host, and an optional port and path "
     "(https://lrclib.net unless the build names another).",
     set_lrclib},
    {"keyword_site", "--keyword-site", "HOST[:PORT]", kBuiltInKeywordSiteHost,
     "The keyword site's host, and its port when not 80.", set_keyword_site},
    {"form_site", "--form-site", "HOST[:PORT]", kBuiltInFormSiteHost, "The form site's host, and its port when not 80.",
     set_form_site},
    {"jobs", "--jobs", "N", "4",
     "Look up N songs at once, 1 to 16 (4 unless the settings file says otherwise); the lyric files and the log "
     "are the same for every N, and 1 asks for one song after another.",
     set_jobs},
    {"formats", "--formats", "LIST", "mp3",
     "Take the songs of the formats in LIST: mp3 (the default), all, or a comma list of mp3, flac, m4a, ogg, opus, "
     "wav, wma and ape, in any letter case. A song's tags are read by what the file holds, whatever its name "
     "says.",
     set_formats},
    {"subfolders", "--subfolders", "", "no",
     "Take the songs of every folder below FOLDER too, at any depth (linked folders are not entered); with --output "
     "lrc or DIR each song's folder below FOLDER is kept below the output folder.",
     set_subfolders},
    {"skip_existing", "--skip-existing", "", "no",
     "Leave alone every song whose lyric file already holds a lyric: it is not looked up, its file is not touched, "
     "and the log says so. An empty lyric file is looked up as usual.",
     set_skip_existing},
};

}  // namespace

std::span<const SettingRow> setting_rows() { return kSettingRows; }

std::optional<bool> yes_or_no(std::string_view value)
{
    if (value == "yes") {
        return true;
    }
    if (value == "no") {
        return false;
    }
    return std::nullopt;
}

const SettingRow* setting_of_key(std::string_view key)
{
    // A linear search by key that returns the first matching row; an unknown key gives nullptr.
    const auto row = std::ranges::find(kSettingRows, key, &SettingRow::key);
    return row == std::end(kSettingRows) ? nullptr : &*row;
}

const SettingRow* setting_of_option(std::string_view option)
{
    // The same search, matched on the command-line option instead of the key.
    const auto row = std::ranges::find(kSettingRows, option, &SettingRow::option);
    return row == std::end(kSettingRows) ? nullptr : &*row;
}

}  // namespace kevra
