// The key decoder: which bytes make which key, the escape timeout at its
// threshold, and sequences and characters split across reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace {

using platform::KeyDecoder;
using Charset = KeyDecoder::Charset;
using Outcome = KeyDecoder::Outcome;
using namespace std::chrono_literals;

// Takes every step ready at `now`: key codes in decimal, "-" for no key, then
// "+" if an unfinished key is left waiting.
std::string drain(KeyDecoder& decoder, KeyDecoder::Time now) {
    std::string out;
    for (;;) {
        // `now` stays fixed for the whole drain, so no escape can time out halfway through it.
        // Each call takes the oldest waiting step, and the text lists the steps in that order.
        KeyDecoder::Step step = decoder.next(now);
        if (step.outcome == Outcome::Empty) break;
        if (!out.empty()) out += ' ';
        // At a fixed `now` an unfinished key stays unfinished, and asking again would give Partial
        // for ever. The loop has to stop here, which also makes "+" the last thing in the text
        // whenever it appears.
        if (step.outcome == Outcome::Partial) {
            out += '+';
            break;
        }
        // The key is a 16-bit integer, so std::to_string writes its number: the letter a becomes
        // "97", and control codes and katakana stay readable in a failure message.
        out += step.outcome == Outcome::Key ? std::to_string(step.key) : "-";
    }
    return out;
}

struct Chunk {
    // A std::string made from a plain literal stops at the first NUL. A chunk that holds one must
    // give its length, as in std::string("\0a", 2), which is two bytes; "\0a" alone would be an
    // empty chunk.
    std::string bytes;  // what one read returned ("" = only time passes)
    // Counted from the start of the row, not from the chunk before, so the values must not go
    // down. An ESC at 1000 followed by empty chunks at 1049 and 1050 is looked at after 49 ms and
    // then after 50 ms of silence.
    int at_ms;          // when it arrived
};

struct Row {
    const char* name;
    Charset charset;
    std::vector<Chunk> chunks;
    const char* expected;  // every step, drained after each chunk, as drain() writes them
};
// GoogleTest finds this overload by the type of the parameter and prints the name; without it a
// failing row would be shown as a dump of the object's raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Drains after each chunk and joins what each drain gave, dropping the "+" of
// all but the last (an unfinished key that a later chunk completes).
std::string run(const Row& row) {
    // A new decoder for each run, so a key left open by one row cannot reach the next.
    KeyDecoder decoder(row.charset);
    std::string all;
    for (std::size_t i = 0; i < row.chunks.size(); ++i) {
        const Chunk& chunk = row.chunks[i];
        KeyDecoder::Time now = std::chrono::milliseconds(chunk.at_ms);
        // There is no drain between the passing of time and the new bytes, so add() itself has to
        // settle an expired escape first. With ESC at 0 and "a" at 50, the ESC must already count
        // as a key when "a" is taken, giving "27 97".
        decoder.add(chunk.bytes, now);
        std::string got = drain(decoder, now);
        // Only the last chunk keeps its "+". To check that a key is still waiting at some moment,
        // a row must therefore end at that moment, as LoneEscOneMsBeforeTimeout does at 49 ms.
        if (i + 1 < row.chunks.size() && !got.empty() && got.back() == '+') {
            got.pop_back();
            // Removes the space that stood before the "+": "27 +" becomes "27 " and then "27". A
            // drain that gave "+" alone is already empty by now, and pop_back on an empty string
            // is undefined.
            if (!got.empty()) got.pop_back();
        }
        if (!got.empty()) {
            // Chunks that gave nothing add no space, so the joined text has single spaces between
            // steps however the bytes were cut. The split tests below rely on this to compare
            // every cut with one expected text.
            if (!all.empty()) all += ' ';
            all += got;
        }
    }
    return all;
}

class KeyDecoderRows : public testing::TestWithParam<Row> {};

TEST_P(KeyDecoderRows, Decodes) { EXPECT_EQ(run(GetParam()), GetParam().expected); }

const Charset U = Charset::Utf8;
const Charset S = Charset::ShiftJis;
const Charset E = Charset::EucJp;

// Some literals are written in two parts because a hex escape takes in every hex digit that
// follows: "\x18" "a" is the byte 18 and then the letter a, while "\x18a" would be one value too
// large for a char. Keep the parts separate when editing a row where a digit or a letter from a to
// f follows an escape.
const Row rows[] = {
    // name                          charset chunks (bytes, ms)                           expected
    {"LettersAndDigits",              U, {{"aZ09 ", 0}},                                   "97 90 48 57 32"},
    {"CtrlCIsThree",                  U, {{"\x03", 0}},                                    "3"},
    {"ReturnIsThirteen",              U, {{"\r", 0}},                                      "13"},
    {"LineFeedTabBackspace",          U, {{"\n\t\x08\x7f", 0}},                            "10 9 8 127"},
    {"NulIsNoKey",                    U, {{std::string("\0a", 2), 0}},                     "- 97"},

    {"LoneEscOneMsBeforeTimeout",     U, {{"\x1b", 0}, {"", 49}},                          "+"},
    {"LoneEscAtTimeout",              U, {{"\x1b", 0}, {"", 50}},                          "27"},
    {"EscTimeoutCountsFromArrival",   U, {{"\x1b", 1000}, {"", 1049}, {"", 1050}},         "27"},
    {"KeyAfterTimeoutIsItsOwn",       U, {{"\x1b", 0}, {"a", 50}},                         "27 97"},
    {"KeyWithinTimeoutIsAlt",         U, {{"\x1b", 0}, {"a", 49}},                         "-"},
    {"AltKeyInOneRead",               U, {{"\x1bx", 0}},                                   "-"},
    {"AltReturnAltDelAltNul",         U, {{"\x1b\r", 0}, {"\x1b\x7f", 100}, {std::string("\x1b\0", 2), 200}}, "- - -"},
    {"TwoEscsApart",                  U, {{"\x1b", 0}, {"\x1b", 100}, {"", 150}},          "27 27"},
    {"EscEscTogetherIsTwoEscs",       U, {{"\x1b\x1b", 0}, {"", 50}},                      "27 27"},
    {"EscEscSecondWaitsOnItsTimeout", U, {{"\x1b\x1b", 0}, {"", 49}},                      "27 +"},
    {"EscEscThenASequence",           U, {{"\x1b\x1b[A", 0}, {"", 100}},                   "27 -"},
    {"EscEscThenAnAltKey",            U, {{"\x1b\x1bx", 0}},                               "27 -"},
    {"ThreeEscsTogether",             U, {{"\x1b\x1b\x1b", 0}, {"", 50}},                  "27 27 27"},
    {"EscEscThenAKeyAfterTimeout",    U, {{"\x1b\x1b", 0}, {"a", 50}},                     "27 27 97"},

    {"CursorUp",                      U, {{"\x1b[A", 0}},                                  "-"},
    {"CtrlShiftRight",                U, {{"\x1b[1;6C", 0}},                               "-"},
    {"FunctionKeyTilde",              U, {{"\x1b[15~", 0}},                                "-"},
    {"PrivateParametersAndIntermediate", U, {{"\x1b[?1;2c\x1b[0 q", 0}},                   "- -"},
    {"LinuxConsoleF1",                U, {{"\x1b[[A", 0}},                                 "-"},
    {"KeysAroundSequences",           U, {{"a\x1b[Bb\x1bOPc", 0}},                         "97 - 98 - 99"},
    {"CsiTornByControlByte",          U, {{"\x1b[1\x03", 0}},                              "- 3"},
    {"CsiTornByEsc",                  U, {{"\x1b[1\x1b", 0}, {"", 50}},                    "- 27"},
    {"CsiTornByNonAscii",             U, {{"\x1b[\xef\xbd\xb1", 0}},                       "- 177"},
    {"OpenCsiBeforeTimeout",          U, {{"\x1b[1;", 0}, {"", 49}},                       "+"},
    {"OpenCsiAtTimeoutIsNoKey",       U, {{"\x1b[1;", 0}, {"", 50}},                       "-"},
    {"CsiTimeoutCountsFromLastByte",  U, {{"\x1b[", 0}, {"1", 40}, {"", 89}, {"", 90}},    "-"},
    {"StaleCsiDoesNotEatTheNextKey",  U, {{"\x1b[", 0}, {"5", 50}},                        "- 53"},
    {"Ss3FunctionKey",                U, {{"\x1bOP", 0}},                                  "-"},
    {"Ss3WithModifier",               U, {{"\x1bO5Q", 0}},                                 "-"},
    {"OpenSs3AtTimeoutIsNoKey",       U, {{"\x1bO", 0}, {"", 50}},                         "-"},
    {"EscOAfterTimeoutIsEscThenO",    U, {{"\x1b", 0}, {"O", 50}},                         "27 79"},
    {"CursorShapeAnswerIsNoKey",      U, {{"\x1bP1$r2 q\x1b\\", 0}},                       "-"},
    {"AnswerBetweenKeys",             U, {{"a\x1bP1$r2 q\x1b\\b", 0}},                     "97 - 98"},
    {"ControlStringCancelled",        U, {{"\x1bP1$r\x18" "a", 0}},                        "- 97"},
    {"ControlStringTornByEsc",        U, {{"\x1bP1$r\x1b[A", 0}},                          "- -"},
    {"LongControlStringIsOneNoKey",   U, {{"\x1bP" + std::string(500, '1') + "\x1b\\a", 0}}, "- 97"},
    {"OpenControlStringAtTimeout",    U, {{"\x1bP1$r", 0}, {"", 49}, {"", 50}},            "-"},
    {"AltPThenKeyAfterTimeout",       U, {{"\x1bP", 0}, {"a", 50}},                        "- 97"},
    {"SjisCursorShapeAnswer",         S, {{"\x1bP1$r6 q\x1b\\a", 0}},                      "- 97"},

    {"KatakanaA",                     U, {{"\xef\xbd\xb1", 0}},                            "177"},
    {"FirstHalfWidthKana",            U, {{"\xef\xbd\xa1", 0}},                            "161"},
    {"LastHalfWidthKana",             U, {{"\xef\xbe\x9f", 0}},                            "223"},
    {"JustBelowHalfWidthKana",        U, {{"\xef\xbd\xa0", 0}},                            "-"},
    {"JustAboveHalfWidthKana",        U, {{"\xef\xbe\xa0", 0}},                            "-"},
    {"HiraganaIsNoKey",               U, {{"\xe3\x81\x82", 0}},                            "-"},
    {"LatinIsNoKey",                  U, {{"\xc3\xa9", 0}},                                "-"},
    {"FourByteIsNoKey",               U, {{"\xf0\x9f\x98\x80", 0}},                        "-"},
    {"HalfCharacterWaits",            U, {{"\xef\xbd", 0}, {"", 60000}},                   "+"},
    {"HalfCharacterCompletesLater",   U, {{"\xef\xbd", 0}, {"\xb1", 60000}},               "177"},
    {"StrayContinuation",             U, {{"\x80\xbf", 0}},                                "- -"},
    {"InvalidLeadBytes",              U, {{"\xc0\xc1\xf5\xff", 0}},                        "- - - -"},
    {"OverlongThreeByte",             U, {{"\xe0\x80\x80", 0}},                            "- - -"},
    {"Surrogate",                     U, {{"\xed\xa0\x80", 0}},                            "- - -"},
    {"AboveUnicode",                  U, {{"\xf4\x90\x80\x80", 0}},                        "- - - -"},
    {"TruncatedThenAscii",            U, {{"\xe3\x81" "a", 0}},                            "- 97"},
    {"TruncatedThenEsc",              U, {{"\xe3\x81\x1b", 0}, {"", 50}},                  "- 27"},
    {"AltKana",                       U, {{"\x1b\xef\xbd\xb1", 0}},                        "-"},
    {"AltKanaSplit",                  U, {{"\x1b\xef", 0}, {"\xbd", 200}, {"\xb1", 400}},  "-"},
    {"EscThenKanaAfterTimeout",       U, {{"\x1b", 0}, {"\xef\xbd\xb1", 50}},              "27 177"},
    {"ShiftJisBytesOnUtf8Terminal",   U, {{"\xb1", 0}},                                    "-"},

    {"SjisSingleKana",                S, {{"\xb1\xa1\xdf", 0}},                            "177 161 223"},
    {"SjisAscii",                     S, {{"a\r\x03", 0}},                                 "97 13 3"},
    {"SjisKanjiIsOneNoKey",           S, {{"\x88\x9f" "a", 0}},                            "- 97"},
    {"SjisLeadAndTrailLimits",        S, {{"\x81\x40\x9f\xfc\xe0\x80\xfc\x7e", 0}},        "- - - -"},
    {"SjisLeadWaits",                 S, {{"\x82", 0}, {"", 60000}},                       "+"},
    {"SjisLeadCompletesLater",        S, {{"\x82", 0}, {"\xa0" "b", 60000}},               "- 98"},
    {"SjisBadTrail",                  S, {{"\x82\r", 0}},                                  "- 13"},
    {"SjisBadTrailKana",              S, {{"\x82\x3f", 0}},                                "- 63"},
    {"SjisUnusedSingles",             S, {{"\x80\xa0\xfd\xfe\xff", 0}},                    "- - - - -"},
    {"SjisSequences",                 S, {{"\x1b[A\x1bOP", 0}},                            "- -"},
    {"SjisAltKana",                   S, {{"\x1b\xb1", 0}},                                "-"},
    {"SjisAltKanji",                  S, {{"\x1b\x88\x9f", 0}},                            "-"},
    {"SjisLoneEsc",                   S, {{"\x1b", 0}, {"", 49}, {"", 50}},                "27"},

    {"EucHalfWidthKana",              E, {{"\x8e\xb1\x8e\xa1\x8e\xdf", 0}},              "177 161 223"},
    {"EucAscii",                      E, {{"a\r\x03", 0}},                                 "97 13 3"},
    {"EucKanjiIsOneNoKey",            E, {{"\xa4\xa2" "a", 0}},                            "- 97"},
    {"EucThreeByteIsOneNoKey",        E, {{"\x8f\xb0\xa1" "b", 0}},                        "- 98"},
    {"EucSplitKana",                  E, {{"\x8e", 0}, {"\xb1", 60000}},                   "177"},
    {"EucBadSecondByte",              E, {{"\x8e\xe0\xa4\r", 0}},                          "- - 13"},
    {"EucUnusedSingles",              E, {{"\x80\xa0\xff", 0}},                            "- - -"},
    {"EucAltKana",                    E, {{"\x1b\x8e\xb1", 0}},                            "-"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits only; GoogleTest rejects duplicates and names with spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Bytes, KeyDecoderRows, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& test_info) { return test_info.param.name; });

// Every way of cutting a key into reads gives the same single outcome, with the
// reads any time apart below the timeout (a half character: any time at all).
struct Whole {
    const char* name;
    Charset charset;
    // Must not be empty, because the number of cuts is its size less one. Each further byte
    // doubles the runs: the six bytes of CtrlUp give 32, the ten of ShapeAnswer 512.
    std::string bytes;
    const char* expected;
    // 49 is the longest whole millisecond below ESCAPE_TIMEOUT, so entries that begin with ESC use
    // it, AltKatakana included. Characters without an ESC have no timeout and use 5000.
    int gap_ms;  // time between reads
};
void PrintTo(const Whole& whole, std::ostream* os) { *os << whole.name; }

class KeyDecoderSplits : public testing::TestWithParam<Whole> {};

TEST_P(KeyDecoderSplits, EverySplitIsOneKey) {
    const Whole& whole = GetParam();
    const std::size_t cuts = whole.bytes.size() - 1;
    // Bit i of the mask means a cut after byte i. For the three bytes EF BD B1 there are two cuts
    // and four masks: 0 sends them in one read, 1 gives EF | BD B1, 2 gives EF BD | B1, and 3
    // sends each byte alone.
    for (unsigned mask = 0; mask < (1u << cuts); ++mask) {
        Row row{whole.name, whole.charset, {}, whole.expected};
        std::string piece;
        int at = 0;
        for (std::size_t i = 0; i < whole.bytes.size(); ++i) {
            piece += whole.bytes[i];
            // The last byte closes the last piece whatever the mask says, so no byte is left
            // behind in `piece`.
            if (i == cuts || (mask & (1u << i))) {
                row.chunks.push_back({piece, at});
                piece.clear();
                // Time moves only at a cut; bytes of one piece share one arrival. For AltX cut in
                // two, ESC arrives at 0 and x at 49.
                at += whole.gap_ms;
            }
        }
        // A key typed well after the sequence must come out as itself.
        row.chunks.push_back({"z", at + 1000});
        SCOPED_TRACE(testing::Message() << "cut mask " << mask);
        // 122 is the z. Had the key been left open, its late resolution would add a step before
        // the z, and the text would differ.
        EXPECT_EQ(run(row), std::string(whole.expected) + " 122");
    }
}

// EscThenCursorUp expects two steps because a second ESC settles the first as a key. Cut
// everywhere, its bytes arrive at 0, 49, 98 and 147: the drains give "+", "27 +", "+" and "-",
// which run() joins to "27 -".
const Whole wholes[] = {
    {"CtrlUp",          U, "\x1b[1;5A",          "-",   49},
    {"F12",             U, "\x1b[24~",           "-",   49},
    {"Ss3F1",           U, "\x1bOP",             "-",   49},
    {"LinuxF1",         U, "\x1b[[A",            "-",   49},
    {"AltX",            U, "\x1bx",              "-",   49},
    {"EscThenCursorUp", U, "\x1b\x1b[A",         "27 -", 49},
    {"KatakanaA",       U, "\xef\xbd\xb1",       "177", 5000},
    {"Emoji",           U, "\xf0\x9f\x98\x80",   "-",   5000},
    {"AltKatakana",     U, "\x1b\xef\xbd\xb1",   "-",   49},
    {"SjisKanji",       S, "\x88\x9f",           "-",   5000},
    {"SjisCursorUp",    S, "\x1b[A",             "-",   49},
    {"ShapeAnswer",     U, "\x1bP1$r2 q\x1b\\",   "-",   49},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyDecoderSplits, testing::ValuesIn(wholes),
                         [](const testing::TestParamInfo<Whole>& test_info) { return test_info.param.name; });

// The other side of the limit from the split tests, whose gaps stop at 49 ms. At exactly 50 the
// ESC is already a key, so [ and A come out as 91 and 65.
TEST(KeyDecoder, SequenceTornByTheTimeoutLeavesItsBytesAsKeys) {
    // The rest of a sequence 50 ms after ESC is typing, not a sequence.
    EXPECT_EQ(run({"", U, {{"\x1b", 0}, {"[A", 50}}, ""}), "27 91 65");
}

TEST(KeyDecoder, DeadlineOnlyWhileAnEscapeIsOpen) {
    KeyDecoder decoder;
    EXPECT_FALSE(decoder.deadline());
    decoder.add("\x1b", 10ms);
    // 10 ms of arrival plus the 50 ms timeout.
    EXPECT_EQ(decoder.deadline(), KeyDecoder::Time(60ms));
    decoder.add("[1", 30ms);
    // Each byte of an open sequence starts the silence again, so the deadline counts from 30 and
    // not from the ESC at 10.
    EXPECT_EQ(decoder.deadline(), KeyDecoder::Time(80ms));
    decoder.add("~", 31ms);
    // The final byte closes the sequence, and with it goes the deadline, although the step it made
    // has not been taken yet.
    EXPECT_FALSE(decoder.deadline());
    decoder.add("\xef\xbd", 40ms);  // a half character waits without a deadline
    EXPECT_FALSE(decoder.deadline());
    // Nothing was drained until now, so the closed sequence still comes first as "-". The half
    // character is still waiting 960 ms after its bytes came.
    EXPECT_EQ(drain(decoder, 1000ms), "- +");
}

TEST(KeyDecoder, FinishResolvesWhatIsOpen) {
    struct Case { const char* bytes; const char* expected; };
    const Case cases[] = {
        {"\x1b", "27"}, {"\x1b[1", "-"}, {"\x1b\x1b", "27 27"}, {"\xe3\x81", "-"}, {"a", "97"}, {"", ""},
    };
    // The drain uses the same 0 ms at which the bytes arrived, so the timeout cannot be what
    // settles them; only finish() can. The half character E3 81 has no timeout at all, and the
    // empty case checks that finish() makes no step out of nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        KeyDecoder decoder;
        decoder.add(c.bytes, 0ms);
        decoder.finish();
        EXPECT_EQ(drain(decoder, 0ms), c.expected);
    }
}

// The terminal's answers are kept for the one who asked, each once: the text
// of a whole control string (not of a cut or cancelled one) and the arrival
// of the device attributes.
TEST(KeyDecoder, AnswersAreKeptForTheAsker) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.take_control_string(), std::nullopt);
    EXPECT_FALSE(decoder.take_device_attributes());
    decoder.add("\x1bP1$r", 0ms);
    // The string is spread over two reads and ends in an ESC, which could still begin something
    // else; only the backslash in the next read makes it a whole answer.
    decoder.add("6 q\x1b", 1ms);
    EXPECT_EQ(decoder.take_control_string(), std::nullopt) << "not yet whole";
    // One read both ends the control string and brings the device attributes, so each answer must
    // be kept apart from the other until it is asked for.
    decoder.add("\\\x1b[?64;1c", 2ms);
    EXPECT_EQ(decoder.take_control_string(), std::string("1$r6 q"));
    EXPECT_EQ(decoder.take_control_string(), std::nullopt);
    EXPECT_TRUE(decoder.take_device_attributes());
    EXPECT_FALSE(decoder.take_device_attributes());
    // Three near misses: a sequence with another final byte, one ending in c but without the
    // question mark, and an ESC O sequence ending in c.
    decoder.add("\x1b[1;1R\x1b[c\x1bOc", 3ms);
    EXPECT_FALSE(decoder.take_device_attributes()) << "only ESC [ ? ... c";
    decoder.add("\x1bP1$r2 q\x18", 4ms);
    decoder.add("\x1bP" + std::string(100, 'x') + "\x1b\\", 5ms);
    EXPECT_EQ(decoder.take_control_string(), std::nullopt) << "cancelled, and too long";
    // Taking an answer does not take its step. The seven are the first control string, the device
    // attributes, the three near misses, the cancelled string and the overlong one.
    EXPECT_EQ(drain(decoder, 5ms), "- - - - - - -");
}

TEST(KeyDecoder, KeysComeOutInArrivalOrderAcrossManyReads) {
    KeyDecoder decoder;
    decoder.add("ab", 0ms);
    decoder.add("\x1b", 1ms);
    // All reads come before the first drain, so the ESC has to be queued as 27 during this add(),
    // ahead of the c; otherwise the two would be read as an Alt key.
    decoder.add("c", 100ms);  // ESC timed out before c arrived
    EXPECT_EQ(drain(decoder, 100ms), "97 98 27 99");
    EXPECT_EQ(decoder.next(100ms).outcome, Outcome::Empty);
}

}  // namespace
