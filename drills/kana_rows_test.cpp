// Whole words on the rows of a Japanese reading: where each character stands.
#include "drills/kana_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr catalogue::KanaChar B = catalogue::BLANK;
constexpr catalogue::KanaChar K = 0x82A0;  // あ

// Blank-separated words of these lengths, as characters.
std::vector<catalogue::KanaChar> words_of(const std::vector<int>& lengths) {
    std::vector<catalogue::KanaChar> kana;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (i > 0) kana.push_back(B);
        kana.insert(kana.end(), static_cast<std::size_t>(lengths[i]), K);
    }
    return kana;
}

struct RowCase {
    const char* name;
    std::vector<int> lengths;
    std::vector<int> starts;  // the cell each word starts at
    std::size_t cells;
};

class KanaRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(KanaRows, AWordThatDoesNotFitWithItsBlankStartsTheNextRow) {
    const RowCase& c = GetParam();
    const std::vector<catalogue::KanaChar> kana = words_of(c.lengths);
    std::vector<std::int16_t> places(kana.size());
    EXPECT_EQ(drills::lay_kana_rows(kana, places), c.cells);
    std::size_t i = 0;
    for (std::size_t w = 0; w < c.lengths.size(); ++w) {
        EXPECT_EQ(places[i], c.starts[w]) << "word " << w;
        for (int k = 1; k < c.lengths[w]; ++k) EXPECT_EQ(places[i + static_cast<std::size_t>(k)], places[i] + k);
        i += static_cast<std::size_t>(c.lengths[w]);
        if (i < kana.size()) {
            EXPECT_EQ(places[i], places[i - 1] + 1) << "its blank right after it";
        }
        ++i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, KanaRows,
                         ::testing::Values(
                             RowCase{"OneRow", {3, 4}, {0, 4}, 8},
                             // 6 + blank five times is 35; the sixth would end at 42.
                             RowCase{"SixthWordOnTheNextRow", {6, 6, 6, 6, 6, 6, 6}, {0, 7, 14, 21, 28, 40, 47}, 53},
                             // 39 and its blank end the row exactly; the next starts the next row.
                             RowCase{"WordAndBlankEndTheRow", {39, 2}, {0, 40}, 42},
                             // The last word needs no blank after it: 37 + blank + 2 is 40.
                             RowCase{"LastWordToTheRowEnd", {37, 2}, {0, 38}, 40},
                             RowCase{"NotLastWordMoves", {37, 2, 1}, {0, 40, 43}, 44},
                             // Longer than a row with its blank: flows on where it is.
                             RowCase{"TooLongForARowFlows", {3, 40, 2}, {0, 4, 45}, 47}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(KanaRowsLongList, NoWordSplitAtAnyRowEnd) {
    std::vector<int> lengths;
    for (int i = 0; i < 120; ++i) lengths.push_back(1 + (i * 7) % 9);
    const std::vector<catalogue::KanaChar> kana = words_of(lengths);
    std::vector<std::int16_t> places(kana.size());
    const std::size_t cells = drills::lay_kana_rows(kana, places);
    EXPECT_GT(cells, kana.size()) << "some rows end blank";
    std::size_t i = 0;
    for (const int length : lengths) {
        EXPECT_EQ(places[i] / 40, places[i + static_cast<std::size_t>(length) - 1] / 40) << "word at " << i;
        i += static_cast<std::size_t>(length) + 1;
    }
    for (std::size_t e = 1; e < kana.size(); ++e) EXPECT_GT(places[e], places[e - 1]) << "in reading order";
}

}  // namespace
