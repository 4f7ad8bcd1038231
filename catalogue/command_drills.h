// The drills of the command line, each by the item field its history lines
// are written under and the one name it goes by: on row 3 of its screen, in
// the report, its CSV and its chart. The menus' items are named by their
// labels in catalogue/practice_items.h.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/sjis_text.h"

namespace catalogue {

struct CommandDrill {
    std::string_view item;  // the history item; ending in ':', its prefix, the rest naming the file or keys
    const char* name;       // Shift-JIS; a prefix's drill shows its file or keys after it
};

enum class CommandDrillId : std::size_t {
    WEAK, KANA, WORDS, KEYS, KANA_FILE, KANA_KEYS_1, KANA_KEYS_2, KANA_KEYS_3, KANA_KEYS_4, KANA_KEYS_ALL, BUN,
    LEARN,
};

// In the order of CommandDrillId.
inline constexpr std::array<CommandDrill, 12> command_drills = {{
    // item              name
    {"weak",             "苦手キー練習"_sj},
    {"kana",             "かな単語練習"_sj},
    {"words:",           "単語ファイル練習"_sj},
    {"keys:",            "キー練習"_sj},
    {"kana:",            "かなファイル"_sj},
    {"kana-keys:1",      "かなキー　数字段"_sj},
    {"kana-keys:2",      "かなキー　上段"_sj},
    {"kana-keys:3",      "かなキー　中段"_sj},
    {"kana-keys:4",      "かなキー　下段"_sj},
    {"kana-keys:all",    "かなキー　全段"_sj},
    {"bun",              "例文練習"_sj},
    {"learn",            "英字レッスン"_sj},
}};

constexpr const CommandDrill& command_drill(CommandDrillId id) { return command_drills[static_cast<std::size_t>(id)]; }

// The drill whose history lines carry `item`: the one of that item, or the one
// whose prefix it starts with; null for none. A prefix's
// drill leaves in `rest` what follows the prefix (still escaped).
constexpr const CommandDrill* command_drill_of(std::string_view item, std::string_view* rest = nullptr) {
    for (const CommandDrill& d : command_drills) {
        if (d.item == item) return &d;
        if (d.item.ends_with(':') && item.starts_with(d.item)) {
            if (rest != nullptr) *rest = item.substr(d.item.size());
            return &d;
        }
    }
    return nullptr;
}

static_assert(command_drill_of("kana-keys:3") == &command_drill(CommandDrillId::KANA_KEYS_3));
static_assert(command_drill_of("kana:a.txt") == &command_drill(CommandDrillId::KANA_FILE));
static_assert(command_drill_of("kana") == &command_drill(CommandDrillId::KANA));
static_assert(command_drill_of("kana-keys:5") == nullptr);

}  // namespace catalogue
