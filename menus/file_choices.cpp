// The offered files: one pass over the history for the names and the place
// of each one's last line, then a look in the two folders for each name.
#include "menus/file_choices.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "history/history_entry.h"
#include "history/history_line.h"
#include "history/history_reader.h"
#include "platform/folder_listing.h"

namespace menus {

// Maps each name to the number of its latest line, then sorts by that number, highest first. With
// lines for a, b, a the map holds a: 3 and b: 2, so the result is a, b.
std::vector<std::string> names_drilled_before(const char* history_file, std::string_view prefix) {
    std::unordered_map<std::string, std::uint64_t> last_line;  // name: the number of its latest line
    std::uint64_t line = 0;
    history::ReadCounts counts;
    history::read_history(history_file, counts, [&](const history::Entry& e) {
        ++line;
        std::string_view item = e.item;
        // Taken off before the name is unescaped, so that drills of one file with and without kana
        // input fall under one name.
        if (e.kana_input && item.ends_with(history::KANA_INPUT_MARK))
            item.remove_suffix(history::KANA_INPUT_MARK.size());
        if (!item.starts_with(prefix) || item.size() == prefix.size()) return;
        std::string name = history::unescape_name(item.substr(prefix.size()));
        // Checked after unescaping, so a '/' that was written escaped is caught too.
        if (name.find('/') != std::string::npos || name == "." || name == "..") return;
        last_line[std::move(name)] = line;
    });
    std::vector<std::pair<std::uint64_t, std::string>> by_line;
    by_line.reserve(last_line.size());
    for (auto& [name, at] : last_line) by_line.emplace_back(at, name);
    // An entry sets at most one name, so no two names share a line number and the order has no
    // ties.
    std::sort(by_line.begin(), by_line.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    names.reserve(by_line.size());
    for (auto& [at, name] : by_line) names.push_back(std::move(name));
    return names;
}

std::string find_drilled_file(std::string_view name, const platform::DataFolder& folder) {
    const std::string here(name);
    if (platform::is_regular_file(here)) return here;
    // Without a named data folder there is no second place to look.
    if (folder.name().empty()) return std::string();
    const std::string there = folder.path(here.c_str());
    return platform::is_regular_file(there) ? there : std::string();
}

std::vector<std::string> file_choices(const char* history_file, std::string_view prefix,
                                      const platform::DataFolder& folder, std::size_t most) {
    std::vector<std::string> paths;
    for (const std::string& name : names_drilled_before(history_file, prefix)) {
        // Tested before the lookup, so no file is looked for once the list is full, and a `most`
        // of 0 gives an empty list.
        if (paths.size() >= most) return paths;
        std::string path = find_drilled_file(name, folder);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    for (const std::string& name : platform::regular_files_ending(folder.name(), ".txt")) {
        if (paths.size() >= most) break;
        std::string path = folder.path(name.c_str());
        // Compares whole paths: a file already found in the data folder is skipped, but one of the
        // same name found in the current directory has another path and does not hide it.
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace menus
