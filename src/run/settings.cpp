#include "run/settings.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "http/web_address.h"
#include "lookup/lrclib.h"
#include "lookup/source_table.h"

namespace kevra {

namespace {

// The longest host name DNS allows.
constexpr std::size_t kLongestHost = 253;

bool is_source_choice(std::string_view name)
{
    return name == kAutoSources || source_kind(name) != nullptr;
}

// "auto" and every source's name, joined as a list in words: "a, b or c".
Text source_choices()
{
    std::string names = kAutoSources;
    const std::span<const SourceKind> kinds = source_kinds();
    for (std::size_t n = 0; n < kinds.size(); ++n) {
        names += n + 1 == kinds.size() ? " or " : ", ";
        names += kinds[n].name;
    }
    return Text(std::move(names));
}

// web_address takes any run of letters, digits, "-" and "." for a host; a name that
// DNS could resolve also has no empty label and no label that begins or ends with "-".
bool is_host_name(std::string_view host)
{
    if (host.empty() || host.size() > kLongestHost) {
        return false;
    }
    std::size_t start = 0;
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

// An address that the LRCLIB lookup can put its "/api/..." paths after: no query, no
// fragment, and its "/" at the end dropped.
std::optional<Text> service_url(const Text& value)
{
    const std::optional<http::WebAddress> address = http::web_address(value);
    if (!address || !is_host_name(address->host.view()) || address->path.view().find_first_of("?#") != std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view url = value.view();
    while (url.ends_with('/')) {
        url.remove_suffix(1);
    }
    return Text(url);
}

// HOST or HOST:PORT, as the sites' addresses and probes take it.
bool is_site(const Text& value)
{
    const std::optional<http::WebAddress> address = http::web_address(concat_text("http://", value));
    return address && address->path.view() == "/" && !value.view().ends_with('/') && is_host_name(address->host.view());
}

// A count of songs at once: decimal digits alone, 1 to kMostJobs.
std::optional<int32_t> jobs_count(std::string_view value)
{
    int32_t jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (error != std::errc() || end != value.data() + value.size() ||
        jobs < 1 || jobs > kMostJobs) {
        return std::nullopt;
    }
    return jobs;
}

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

// Every format's name, joined by ",".
Text format_names()
{
    std::string names;
    for (const SongFormat& format : song_formats()) {
        names += names.empty() ? "" : ",";
        names += format.name;
    }
    return Text(std::move(names));
}

Text not_good(std::string_view takes, const Text& value)
{
    return concat_text("takes ", takes, ", not ", value);
}

}  // namespace

Settings default_settings()
{
    return {kAutoSources, built_in_lrclib_url(), built_in_lyric_sites(), kDefaultJobs, kMp3Only, false, false};
}

bool is_setting_key(std::string_view key)
{
    return key == "source" || key == "lrclib" || key == "keyword_site" || key == "form_site" || key == "jobs" ||
           key == "formats" || key == "subfolders" || key == "skip_existing";
}

std::optional<Text> set_setting(Settings& settings, std::string_view key, const Text& value)
{
    if (key == "source") {
        if (!is_source_choice(value.view())) {
            return not_good(source_choices().view(), value);
        }
        settings.source = value.str();
        return std::nullopt;
    }
    if (key == "lrclib") {
        std::optional<Text> url = service_url(value);
        if (!url) {
            return not_good("an http:// or https:// address with a host", value);
        }
        settings.lrclib_url = std::move(*url);
        return std::nullopt;
    }
    if (key == "jobs") {
        const std::optional<int32_t> jobs = jobs_count(value.view());
        if (!jobs) {
            return not_good(concat_text("a number from 1 to ", number_to_text(kMostJobs)).view(), value);
        }
        settings.jobs = *jobs;
        return std::nullopt;
    }
    if (key == "formats") {
        const FormatList list = parse_format_list(value);
        if (!list.unknown.empty()) {
            return concat_text("takes mp3, all or a list of ", format_names(), ", not ", list.unknown);
        }
        settings.formats = list.formats;
        return std::nullopt;
    }
    if (key == "subfolders" || key == "skip_existing") {
        const std::optional<bool> yes = yes_or_no(value.view());
        if (!yes) {
            return not_good("yes or no", value);
        }
        (key == "subfolders" ? settings.subfolders : settings.skip_existing) = *yes;
        return std::nullopt;
    }
    // Only the two site keys are left; any other key changes nothing, however a caller
    // came by it.
    if (key != "keyword_site" && key != "form_site") {
        return concat_text("is no setting: ", Text(key));
    }
    Text& site = key == "keyword_site" ? settings.sites.keyword_site : settings.sites.form_site;
    if (!is_site(value)) {
        return not_good("HOST or HOST:PORT", value);
    }
    site = value;
    return std::nullopt;
}

}  // namespace kevra
