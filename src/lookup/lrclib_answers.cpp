#include "lookup/lrclib_answers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kevra {

namespace {

using nlohmann::json;

// How far a record's duration may lie from the song's length and still be the song.
constexpr double kLengthTolerance = 2.0;

// One record as the choice needs it.
struct Record {
    bool instrumental = false;
    std::string synced;
    std::string plain;
    std::optional<double> duration;
};

// A lyric field: a string, null or missing. A string with a zero byte in it would be
// cut there on its way to the lyric file, so it is taken for the bad field it is.
bool read_lyric(const json& record, const char* name, std::string& lyric)
{
    const auto field = record.find(name);
    if (field == record.end() || field->is_null()) {
        return true;
    }
    if (!field->is_string()) {
        return false;
    }
    lyric = field->get<std::string>();
    return lyric.find('\0') == std::string::npos;
}

// The record's fields, or nothing when it is not an object or a field has another type.
std::optional<Record> read_record(const json& value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    Record record;
    if (const auto field = value.find("instrumental"); field != value.end() && !field->is_null()) {
        if (!field->is_boolean()) {
            return std::nullopt;
        }
        record.instrumental = field->get<bool>();
    }
    if (const auto field = value.find("duration"); field != value.end() && !field->is_null()) {
        if (!field->is_number()) {
            return std::nullopt;
        }
        record.duration = field->get<double>();
    }
    if (!read_lyric(value, "syncedLyrics", record.synced) || !read_lyric(value, "plainLyrics", record.plain)) {
        return std::nullopt;
    }
    return record;
}

LyricAnswer failed()
{
    return {.site_failed = true};
}

LyricAnswer lyric(const std::string& text)
{
    return {.lyric = Text(text), .encoding = AnswerEncoding::Utf8};
}

bool fits(const Record& record, std::optional<int32_t> length_seconds)
{
    if (!length_seconds) {
        return true;
    }
    return record.duration && std::fabs(*record.duration - *length_seconds) <= kLengthTolerance;
}

}  // namespace

LyricAnswer lyric_of_record(std::string_view body)
{
    // Without exceptions: a body that is not JSON is discarded, not thrown about.
    const json value = json::parse(body, nullptr, false);
    const std::optional<Record> record = read_record(value);
    if (!record) {
        return failed();
    }
    if (record->instrumental) {
        LyricAnswer answer;
        answer.instrumental = true;
        return answer;
    }
    if (!record->synced.empty()) {
        return lyric(record->synced);
    }
    return record->plain.empty() ? LyricAnswer{} : lyric(record->plain);
}

LyricAnswer lyric_of_search(std::string_view body, std::optional<int32_t> length_seconds)
{
    const json value = json::parse(body, nullptr, false);
    if (!value.is_array()) {
        return failed();
    }
    std::vector<Record> candidates;
    for (const json& element : value) {
        std::optional<Record> record = read_record(element);
        if (!record) {
            return failed();
        }
        if (fits(*record, length_seconds)) {
            candidates.push_back(std::move(*record));
        }
    }
    // An instrumental record's lyric fields describe no sung lyric, so neither of the
    // two passes takes one.
    for (const Record& record : candidates) {
        if (!record.instrumental && !record.synced.empty()) {
            return lyric(record.synced);
        }
    }
    for (const Record& record : candidates) {
        if (!record.instrumental && !record.plain.empty()) {
            return lyric(record.plain);
        }
    }
    // Every record that fits the song says it is instrumental: so is the song.
    LyricAnswer answer;
    answer.instrumental = !candidates.empty() && std::ranges::all_of(candidates, &Record::instrumental);
    return answer;
}

}  // namespace kevra
