// A lesson typed with one letter always slow: that letter is the focus of
// the next lesson, and the report's lesson section names it.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/content.h"
#include "catalogue/letter_model.h"
#include "history/history_writer.h"
#include "lessons/lesson_drills.h"
#include "lessons/lesson_screen.h"
#include "lessons/lesson_words.h"
#include "lessons/test_lines.h"
#include "platform/random.h"
#include "report/report.h"
#include "testing/test_io.h"
#include "testing/utf8.h"

namespace {

class StringSink : public report::Sink {
public:
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

// Takes no file name, so the history must be written before the call. Errors go to a sink of their
// own, whose text explains a nonzero result.
std::string report_text() {
    StringSink out, err;
    const report::Environment env{0, false, true, true};
    EXPECT_EQ(report::run_report({}, env, out, err), 0) << err.text;
    return out.text;
}

TEST(LessonFlow, ALetterTypedSlowIsTheNextFocusAndTheReportNamesIt) {
    testing_support::TempDir dir;
    // Every letter opened and fast before.
    ASSERT_TRUE(history::append_entry(lessons_test::drill_of(lessons_test::all_of(lessons::LETTER_ORDER, 40, 200), "weak"),
                                      "norpelix.his"));
    lessons::Lesson lesson = lessons::read_lesson("norpelix.his", lessons::DEFAULT_TARGET_WPM, 60);
    // A copy taken before the drill runs: the text, the expected screen line and the check of the
    // old focus all need the state from before the slow typing.
    const lessons::LessonState before = lesson.tracker.state();
    ASSERT_EQ(before.included, lessons::LETTER_COUNT);
    // If A were the focus already, finding it there at the end would prove nothing.
    ASSERT_NE(before.focus_key(), 'A');

    // The text the drill will show, drawn as the drill draws it.
    platform::seed_random(77);
    const lessons::WordPools pools = lessons::word_pools(catalogue::english_words, catalogue::english_letter_model,
                                                         before.included_keys(), before.focus_key());
    // Made here only to learn which keys to type. Seeding with 77 again right after it rewinds the
    // generator, so the drill draws the same text; another random draw between either seeding and
    // its text would make the queued keys miss.
    const drills::DrillText text = lessons::make_lesson_text(pools).text;
    platform::seed_random(77);

    testing_support::TestIo io;
    std::int64_t at = 1000;
    int slow = 0;
    // The keys are queued before the drill starts, each at an absolute time. From 1000, the
    // letters T, A, T would arrive at 1150, 2650 and 2800 ms.
    for (int p = 0; p < text.size(); ++p) {
        const drills::TextEntry& e = text.entries[static_cast<std::size_t>(p)];
        // Skipped entries get neither a key nor any time, since a key for one would put the rest
        // out of step with the text.
        if (e.skipped) continue;
        const bool a = e.code == 'a' || e.code == 'A';
        slow += a;
        at += a ? 1500 : 150;
        io.key_at_ms(at, e.code);
    }
    ASSERT_GT(slow, 0) << "the text holds an A";
    io.key_at_ms(at + 1000, 27);  // ESC at the footer: the end
    lessons::run_lesson_drills(lesson, platform::DataFolder());

    const std::string shown = io.output();
    EXPECT_NE(shown.find(lessons::lesson_line(before, lessons::DEFAULT_TARGET_WPM)), std::string::npos)
        << "row 19 names the lesson";

    // The history's last line is the lesson's, and the next lesson aims at A.
    const std::string file = dir.read("norpelix.his");
    EXPECT_NE(file.find(" learn done "), std::string::npos) << file;
    // Read afresh from the file, so the new focus must come from what the drill wrote and not from
    // the `lesson` still in memory.
    const lessons::Lesson next = lessons::read_lesson("norpelix.his", lessons::DEFAULT_TARGET_WPM, 60);
    EXPECT_EQ(next.tracker.state().focus_key(), 'A');
    // A's slow times must move the focus without closing letters that were already open.
    EXPECT_EQ(next.tracker.state().included, lessons::LETTER_COUNT);
    EXPECT_GT(next.own.best_speed, 0.0);

    const std::string report = report_text();
    EXPECT_NE(report.find("英字レッスン"), std::string::npos) << report;
    EXPECT_NE(report.find("注目 A"), std::string::npos) << report;
}

TEST(LessonFlow, AReportWithoutLessonsOrEnoughKeyTimesHasNoLessonSection) {
    testing_support::TempDir dir;
    ASSERT_TRUE(history::append_entry(lessons_test::drill_of(lessons_test::all_of("ETAOI", 40, 200), "weak"),
                                      "norpelix.his"));
    // Five letters have 40 presses each, but one of the first letters has none, and there is no
    // lesson line to show the section instead.
    EXPECT_EQ(report_text().find("英字レッスン"), std::string::npos) << "N was never timed";
    // Completes the first letters, still without a lesson line. At 500 ms N is the slow one, so it
    // takes the focus and the count stays at 6 of 26.
    ASSERT_TRUE(history::append_entry(lessons_test::drill_of(lessons_test::all_of("N", 40, 500), "weak"),
                                      "norpelix.his"));
    const std::string report = report_text();
    EXPECT_NE(report.find("英字レッスン"), std::string::npos) << report;
    EXPECT_NE(report.find("入ったキー 6/26"), std::string::npos) << report;
    EXPECT_NE(report.find("注目 N"), std::string::npos) << report;
}

}  // namespace

namespace {

TEST(KanaLessonReport, ShownWhereTheHistoryHasAKanaLessonLine) {
    testing_support::TempDir dir;
    // The vowels fast in a kana drill: the kana lesson would open か行, but no lesson line yet.
    ASSERT_TRUE(history::append_entry(lessons_test::drill_of(lessons_test::all_of("AIUEO", 40, 200), "kana"),
                                      "norpelix.his"));
    EXPECT_EQ(report_text().find("かなレッスン"), std::string::npos);
    // The item name makes this a kana lesson line, which is what brings the section in. K opens at
    // 300 ms, and E's 40 presses at 900 ms join the earlier 40 at 200 ms for a mean of 550 ms.
    ASSERT_TRUE(history::append_entry(
        lessons_test::drill_of({{'A', 40, 200}, {'E', 40, 900}, {'K', 40, 300}}, "learn:kana"), "norpelix.his"));
    const std::string report = report_text();
    const std::size_t at = report.find("かなレッスン［目標 100字/分");
    ASSERT_NE(at, std::string::npos) << report;
    const std::string section = report.substr(at);
    EXPECT_NE(section.find("入った行 2/"), std::string::npos) << section;
    EXPECT_NE(section.find("注目 け"), std::string::npos) << "K and the slow E: " << section;
    // A kana's time is the sum of its letters' means: 300 + 550 = 850. Four blanks follow the
    // mark: two for the missing second character, two from the number's format.
    EXPECT_NE(section.find("け*    850ms"), std::string::npos) << "300 ms and E's 550 " << section;
    EXPECT_NE(section.find("つぎに入る行 た行"), std::string::npos) << section;
    // 300 + 200 = 500, as A stayed at 200 ms in both lines. There is one blank more than after け
    // because the mark's place is empty.
    EXPECT_NE(section.find("か     500ms"), std::string::npos) << "K and A together" << section;
}

}  // namespace
