#include "core/process.h"

#include <string>

namespace kevra {

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// True when the byte at offset is a lead byte that takes the byte after it along as
// its second byte. Blanks and quotation marks are never second bytes in GBK, so a lead
// byte before one (or at the end) stands alone: the blank or the mark keeps its
// meaning, and an argument ending in such a byte still comes back as one word.
bool starts_pair(std::string_view s, std::size_t offset)
{
    return is_lead_byte(static_cast<unsigned char>(s[offset])) && offset + 1 < s.size() && !is_blank(s[offset + 1]) &&
           s[offset + 1] != '"';
}

// The number of backslashes from offset on.
std::size_t backslashes_at(std::string_view s, std::size_t offset)
{
    const std::size_t end = s.find_first_not_of('\\', offset);
    return (end == std::string_view::npos ? s.size() : end) - offset;
}

}  // namespace

// Character-aware: the second byte of a two-byte character may be 0x5C, which is no
// backslash there, so a lead byte is copied together with the byte after it.
TextArray command_line_words(const Text& command_line)
{
    const std::string_view line = command_line.view();
    TextArray words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (starts_pair(line, i)) {
            word.append(line.substr(i, 2));
            in_word = true;
            i += 2;
        } else if (is_blank(c) && !quoted) {
            if (in_word) {
                words.append(Text(std::move(word)));
                word.clear();
                in_word = false;
            }
            ++i;
        } else if (c == '\\') {
            const std::size_t count = backslashes_at(line, i);
            i += count;
            const bool before_quote = i < line.size() && line[i] == '"';
            word.append(before_quote ? count / 2 : count, '\\');
            if (before_quote && count % 2 == 1) {
                word += '"';
                ++i;
            }
            in_word = true;
        } else if (c == '"') {
            quoted = !quoted;
            in_word = true;
            ++i;
        } else {
            word += c;
            in_word = true;
            ++i;
        }
    }
    if (in_word) {
        words.append(Text(std::move(word)));
    }
    return words;
}

Text quote_argument(const Text& argument)
{
    const std::string_view plain = argument.view();
    if (!plain.empty() && plain.find_first_of(" \t\"") == std::string_view::npos) {
        return argument;
    }
    std::string quoted = "\"";
    std::size_t i = 0;
    while (i < plain.size()) {
        const char c = plain[i];
        if (starts_pair(plain, i)) {
            quoted.append(plain.substr(i, 2));
            i += 2;
        } else if (c == '"' && i > 0 && is_lead_byte(static_cast<unsigned char>(plain[i - 1]))) {
            // After a lead byte a backslash could be read as its second byte, so the
            // quotation mark is escaped outside the quoted run: close, \", open.
            quoted += "\"\\\"\"";
            ++i;
        } else if (c == '\\') {
            // Backslashes are doubled only where a quotation mark follows them, the
            // closing one included.
            const std::size_t count = backslashes_at(plain, i);
            i += count;
            const bool before_quote = i == plain.size() || plain[i] == '"';
            quoted.append(before_quote ? count * 2 : count, '\\');
        } else if (c == '"') {
            quoted += "\\\"";
            ++i;
        } else {
            quoted += c;
            ++i;
        }
    }
    quoted += '"';
    return Text(std::move(quoted));
}

}  // namespace kevra
