// The manual page and the README say what the help says: the same options and exit
// statuses, in the same order, with the same meaning. The documents are read from the
// source tree, once, by the native build.

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ui/console/command_reference.h"

namespace kevra::ui::console {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string read_source_file(const char* path)
{
    std::ifstream file(std::string(KEVRA_SOURCE_DIR) + "/" + path);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

Entries table_entries(std::span<const OptionMeaning> options)
{
    Entries entries;
    for (const OptionMeaning& option : options) {
        entries.emplace_back(option.name, option.meaning);
    }
    return entries;
}

Entries table_entries(std::span<const ExitStatusMeaning> statuses)
{
    Entries entries;
    for (const ExitStatusMeaning& status : statuses) {
        entries.emplace_back(std::to_string(status.status), status.meaning);
    }
    return entries;
}

// A roff line as it reads: font changes and escapes dropped, a macro's arguments joined
// (with spaces for .B and .I, without for the macros that alternate fonts).
std::string roff_text(const std::string& line)
{
    std::string text;
    if (line.starts_with(".")) {
        const std::size_t space = line.find(' ');
        const std::string macro = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        const bool spaced = macro == "B" || macro == "I";
        std::string_view rest = space == std::string::npos ? std::string_view() : std::string_view(line).substr(space + 1);
        bool first = true;
        while (!rest.empty()) {
            std::string_view argument;
            if (rest.front() == '"') {
                const std::size_t end = rest.find('"', 1);
                argument = rest.substr(1, end - 1);
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            } else {
                const std::size_t end = rest.find(' ');
                argument = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
            }
            while (!rest.empty() && rest.front() == ' ') {
                rest.remove_prefix(1);
            }
            if (spaced && !first) {
                text += ' ';
            }
            text += argument;
            first = false;
        }
    } else {
        text = line;
    }
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
        } else if (text[i + 1] == 'f') {
            i += 2;  // a font change: \fR, \fB, \fI, \fP
        } else if (text[i + 1] == 'e') {
            plain += '\\';
            ++i;
        } else {
            plain += text[i + 1];  // \- and the like
            ++i;
        }
    }
    return plain;
}

// The .TP entries of the manual page's part that begins with the heading line, up to
// the next heading of the same or a higher level: each entry's tag line and the text
// after it, joined into one line.
Entries manual_entries(const std::vector<std::string>& lines, const std::string& heading)
{
    Entries entries;
    const bool subsection = heading.starts_with(".SS");
    bool inside = false;
    bool in_entry = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == heading) {
            inside = true;
            continue;
        }
        if (!inside) {
            continue;
        }
        if (line.starts_with(".SH") || (subsection && line.starts_with(".SS"))) {
            break;
        }
        if (line == ".TP" && i + 1 < lines.size()) {
            entries.emplace_back(roff_text(lines[++i]), "");
            in_entry = true;
        } else if (line.starts_with(".PP") || line.starts_with(".SS")) {
            in_entry = false;
        } else if (in_entry) {
            std::string& text = entries.back().second;
            text += (text.empty() ? "" : " ") + roff_text(line);
        }
    }
    return entries;
}

// A table cell as it reads: a "|" inside a cell is written with a backslash before it,
// so that it does not end the cell.
std::string table_cell_text(std::string cell)
{
    for (std::size_t bar = cell.find("\\|"); bar != std::string::npos; bar = cell.find("\\|", bar + 1)) {
        cell.erase(bar, 1);
    }
    return cell;
}

// The rows of the README's tables with the given header line, in its section that
// begins with the heading line: the first column (without its backticks) and the
// second, each as it reads.
Entries readme_rows(const std::vector<std::string>& lines, const std::string& heading, const std::string& header)
{
    Entries rows;
    bool inside = false;
    bool in_table = false;
    for (const std::string& line : lines) {
        if (line.starts_with("## ")) {
            inside = line == heading;
            continue;
        }
        if (!inside) {
            continue;
        }
        if (line == header) {
            in_table = true;
            continue;
        }
        if (!line.starts_with("|")) {
            in_table = false;
            continue;
        }
        if (!in_table || line.starts_with("| ---")) {
            continue;
        }
        const std::size_t middle = line.find(" | ");
        std::string name = line.substr(2, middle - 2);
        if (name.starts_with("`") && name.ends_with("`")) {
            name = name.substr(1, name.size() - 2);
        }
        rows.emplace_back(table_cell_text(name), table_cell_text(line.substr(middle + 3, line.size() - middle - 5)));
    }
    return rows;
}

TEST(CommandReferenceTest, ManualPageSaysWhatTheHelpSays)
{
    const std::vector<std::string> manual = lines_of(read_source_file("packaging/kevra-cli.1.in"));
    ASSERT_FALSE(manual.empty());
    EXPECT_EQ(manual_entries(manual, ".SH OPTIONS"), table_entries(download_options()));
    EXPECT_EQ(manual_entries(manual, ".SH EXIT STATUS"), table_entries(download_exit_statuses()));
    EXPECT_EQ(manual_entries(manual, ".SS Options"), table_entries(convert_options()));
    EXPECT_EQ(manual_entries(manual, ".SS Exit status"), table_entries(convert_exit_statuses()));
}

TEST(CommandReferenceTest, ReadmeSaysWhatTheHelpSays)
{
    const std::vector<std::string> readme = lines_of(read_source_file("README.md"));
    ASSERT_FALSE(readme.empty());
    const struct {
        const char* heading;
        const char* header;
        Entries expected;
    } cases[] = {
        {"## The command-line program", "| Option | Meaning |", table_entries(download_options())},
        {"## The command-line program", "| Exit status | Meaning |", table_entries(download_exit_statuses())},
        {"## The lyric encoding converter", "| Option | Meaning |", table_entries(convert_options())},
        {"## The lyric encoding converter", "| Exit status | Meaning |", table_entries(convert_exit_statuses())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.heading) + " " + c.header);
        EXPECT_EQ(readme_rows(readme, c.heading, c.header), c.expected);
    }
}

}  // namespace
}  // namespace kevra::ui::console
