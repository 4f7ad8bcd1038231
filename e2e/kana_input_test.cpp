// Kana input on the real program: a kana drill typed key by key from the JIS
// table (voiced kana as two keys) and from the US-position table with no
// miss and the right speed, a wrong key one miss, kana-lock bytes as their
// kana; the menus' files untouched by a kana-input drill but for its history
// line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "catalogue/kana_layout.h"
#include "catalogue/romaji_units.h"
#include "e2e/flow_support.h"

namespace flows {
namespace {

// The history's lines whose item field is `item`.
std::vector<std::string> lines_of(const std::string& file, const std::string& item) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = file.find('\n', from)) != std::string::npos; from = end + 1)
        if (file.compare(from + 19, item.size() + 2, " " + item + " ") == 0) lines.push_back(file.substr(from, end - from));
    return lines;
}

// A kana-lock byte (A1..DF) as a UTF-8 terminal sends it: the half-width katakana U+FF61..U+FF9F.
std::string lock_utf8(std::uint8_t byte) {
    const unsigned cp = 0xFF61u + (byte - 0xA1u);
    return {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
}

// How the keys of a stroke are sent.
enum class Send { ASCII, KANA_LOCK };

class KanaInput : public Flow {
protected:
    bool wait_drill() {
        return wait_until([&] {
            return shows_at(24, 21, ESC_HINT) && shows_at(3, 29, "かなキー＝") && s->cursor_row() == 8 &&
                   s->cursor_col() == 1 && !shows_at(23, 21, AGAIN_LINE);
        });
    }
    // The text on the screen, as the judge reads it.
    std::vector<catalogue::KanaChar> read_text() const {
        std::vector<catalogue::KanaChar> text;
        std::size_t length = 0;
        for (int e = 0; e < 400; ++e) {
            const std::string cell = s->cell(entry_row(e), entry_col(e)).text;
            if (cell.empty() || cell == " ") {
                text.push_back(catalogue::BLANK);
                continue;
            }
            text.push_back(catalogue::kana_char_at(sj(cell), 0).code);
            length = static_cast<std::size_t>(e) + 1;
        }
        text.resize(length);
        return text;
    }
    // The bytes that type the text on `layout`: each key's byte, shifted
    // where the stroke is; or the kana-lock bytes of the JIS keys.
    static std::string keys_for(const std::vector<catalogue::KanaChar>& text, const catalogue::KanaLayout& layout,
                                Send send = Send::ASCII) {
        std::string keys;
        for (const catalogue::KanaChar c : text) {
            const catalogue::KanaStrokes strokes = catalogue::strokes_of(layout, c);
            EXPECT_GT(strokes.count, 0) << std::hex << c;
            for (int i = 0; i < strokes.count; ++i) {
                const catalogue::KanaStroke& k = strokes.at[static_cast<std::size_t>(i)];
                if (k.key == nullptr) keys += ' ';
                else if (send == Send::KANA_LOCK) keys += lock_utf8(k.shifted ? k.key->shifted_lock : k.key->lock);
                else keys += k.shifted ? k.key->shifted : k.key->plain;
            }
        }
        return keys;
    }
    // Types `first` (the wrong keys and the first right one), then, once a
    // second has shown, `rest`, and checks the end: the footer, `misses`
    // misses, the speeds of `keystrokes` right keys and `kana` kana over the
    // same whole seconds; those seconds.
    int type_and_check(const std::string& first, const std::string& rest, int kana, int misses, int keystrokes) {
        const int bells_before = s->bells();
        s->send(first);
        EXPECT_TRUE(wait_until([&] { return elapsed_shown(6, 2) >= 1; })) << screen();
        s->send(rest);
        EXPECT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
        if (misses == 0) EXPECT_TRUE(text_from(6, 66).empty()) << "no miss" << screen();
        else EXPECT_TRUE(shows_at(6, 66, format("ミスタッチ%3d回", misses))) << screen();
        EXPECT_EQ(s->bells() - bells_before, misses);
        std::string keys_digits, kana_digits;
        EXPECT_GE(number_after(6, 17, "打鍵数", &keys_digits), 0) << screen();
        EXPECT_GE(number_after(6, 43, "入力速度", &kana_digits), 0) << screen();
        for (int e = 1; e <= 120; ++e)
            if (format("%5.1lf", speed_of(keystrokes, e)) == keys_digits && format("%5.1lf", speed_of(kana, e)) == kana_digits)
                return e;
        ADD_FAILURE() << keystrokes << " keys, " << kana << " kana: " << keys_digits << " / " << kana_digits;
        return 0;
    }
};

TEST_F(KanaInput, TheKanaWordDrillTypedOnTheJisKeysAfterAWrongKeyThenInKanaLock) {
    start({"kana", "--kana-input"});
    ASSERT_TRUE(wait_drill()) << screen();
    const std::vector<catalogue::KanaChar> text = read_text();
    ASSERT_GE(text.size(), 100u) << screen();
    const std::string keys = keys_for(text, catalogue::jis_kana_layout());
    EXPECT_GT(keys.size(), text.size()) << "voiced kana, and so two keys, in a text of everyday words";
    // A wrong key first: a byte that types no kana of the first key's.
    const char wrong = keys[0] == 'x' ? 'c' : 'x';
    const int seconds = type_and_check(std::string(1, wrong) + keys.substr(0, 1), keys.substr(1),
                                       static_cast<int>(text.size()), 1, static_cast<int>(keys.size()));
    ASSERT_GT(seconds, 0);
    const std::vector<std::string> lines = lines_of(dir.read("norpelix.his"), "kana@kana");
    ASSERT_EQ(lines.size(), 1u) << dir.read("norpelix.his");
    EXPECT_NE(lines[0].find(format(" done %d %zu %zu 1 %.1f ", seconds, text.size(), keys.size() + 1,
                                   speed_of(static_cast<int>(text.size()), seconds))),
              std::string::npos)
        << lines[0];
    EXPECT_TRUE(lines_of(dir.read("norpelix.his"), "kana").empty()) << "never the romaji item";

    // Return: another text, in kana lock's bytes.
    s->send("\r");
    ASSERT_TRUE(wait_drill()) << screen();
    const std::vector<catalogue::KanaChar> again = read_text();
    const std::string lock = keys_for(again, catalogue::jis_kana_layout(), Send::KANA_LOCK);
    const auto key_count = static_cast<int>(keys_for(again, catalogue::jis_kana_layout()).size());
    ASSERT_GT(type_and_check(lock.substr(0, 3), lock.substr(3), static_cast<int>(again.size()), 0, key_count), 0);
    exit_program();
    expect_clean_exit();
    EXPECT_FALSE(dir.exists("norpelix.spd"));
}

TEST_F(KanaInput, TheMenusKanaWordsOnAUsKeyboardTouchOnlyTheHistory) {
    start({"--kana-input=us"});
    open_main_menu();
    s->send("4");
    ASSERT_TRUE(wait_menu(ROMAJI_MENU, 3)) << screen();
    s->send("2");
    ASSERT_TRUE(wait_drill()) << screen();
    const std::vector<catalogue::KanaChar> text = read_text();
    ASSERT_GE(text.size(), 100u) << screen();
    const std::string keys = keys_for(text, catalogue::us_kana_layout());
    const int seconds = type_and_check(keys.substr(0, 1), keys.substr(1), static_cast<int>(text.size()), 0,
                                       static_cast<int>(keys.size()));
    ASSERT_GT(seconds, 0);
    EXPECT_TRUE(shows_at(2, 29, "練習回数   1回")) << screen();
    EXPECT_EQ(s->row_text(21), "") << "a first best is not congratulated";
    const std::vector<std::string> lines = lines_of(dir.read("norpelix.his"), "42@kana");
    ASSERT_EQ(lines.size(), 1u) << dir.read("norpelix.his");
    EXPECT_FALSE(dir.exists("norpelix.spd")) << "no record-log line";
    ASSERT_TRUE(escape_to([&] { return wait_menu(ROMAJI_MENU, 3); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    const int run_length = expect_clean_exit();
    // The results file as a run without a drill writes it: no best, no time for 42.
    expect_results(run_length, 0, std::vector<Slot>(SLOT_COUNT));
}

// The best shown is the best of the item's kana-input lines, in the data
// folder's history, never the romaji one's.
TEST_F(KanaInput, TheBestShownIsOfTheKanaInputDrillsInTheDataFolder) {
    ASSERT_EQ(::mkdir((dir.path() + "/data").c_str(), 0755), 0);
    dir.write("data/norpelix.his",
              "norpelix-history 1\n"
              "2026-12-18 09:00:00 kana done 60 10 12 0 90.0 A=3 -\n"
              "2026-12-19 09:00:00 kana@kana done 60 10 12 0 33.0 A=3 -\n");
    start({"-d", "data", "kana", "--kana-input"});
    ASSERT_TRUE(wait_drill()) << screen();
    EXPECT_TRUE(shows_at(5, 39, "最高入力速度 33.0文字／分")) << screen();
    EXPECT_TRUE(shows_at(5, 66, "達成日 26/12/19")) << screen();
    s->send("\x1b");
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    exit_program();
    EXPECT_EQ(exit_status, 0) << screen();
}

}  // namespace
}  // namespace flows
