// The drill driver of the timed and romaji drills, and the two engines.
#pragma once

#include <cstdint>

namespace drills {

enum DrillType : std::int16_t {
    DRILL_RANDOM = 0,      // make_random_text, run_timed_drill
    DRILL_WORDS = 1,       // make_word_text, run_timed_drill
    DRILL_KANA = 2,        // make_kana_text, run_romaji_drill
    DRILL_KANA_WORDS = 3,  // make_kana_word_text, run_romaji_drill
};

// What a drill draws its text from: a key set for DRILL_RANDOM, else a list.
struct DrillContent {
    const char* key_set = nullptr;
    const char* const* list = nullptr;
};

// Generates a text, runs the engine, and repeats on Return until ESC.
void run_drill(const char* label, const DrillContent& content, double& best_speed, char* best_date,
               std::int32_t& total_seconds, std::int16_t& practice_count, DrillType type);

void run_timed_drill(const char* label, double& best_speed, char* best_date, std::int32_t& total_seconds,
                     std::int16_t& practice_count);
void run_romaji_drill(const char* label, double& best_speed, char* best_date, std::int32_t& total_seconds,
                      std::int16_t& practice_count);

// Draw the text at the cursor (the caller places it at text_top_row, column 1),
// 40 full-width characters or kana to a row, wrapped by the terminal.
void show_drill_text();  // drill_text as a letter or word grid
void show_kana_text();   // kana_text, 2 x drill_length bytes

}  // namespace drills
