// The test backend of the seam: keys from a script, each at a given second (or
// millisecond) of a fake clock; every byte written is captured.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io.h"

namespace testing_support {

class TestIo : public platform::Io {
public:
    static constexpr std::int32_t START = 100000;  // calendar time at the script's second 0

    struct Key {
        std::int64_t at_ms;  // script millisecond (START seconds + at_ms on the fake clock)
        std::int16_t code;   // key code 1..255 (0 is delivered as "no key")
    };

    // Installs itself as the backend, for the terminal of the backend it
    // replaces (the plain one by default), or for `variant`.
    TestIo();
    explicit TestIo(platform::TerminalVariant variant);
    ~TestIo() override;  // restores the previous backend
    TestIo(const TestIo&) = delete;
    TestIo& operator=(const TestIo&) = delete;

    // Queues one key, or every byte of a text, at script second `at`. Keys are
    // served in the order queued; a key never arrives before its second.
    TestIo& key(std::int32_t at, std::int16_t code);
    TestIo& type(std::int32_t at, std::string_view text);
    // The same at script millisecond `at_ms`: the fake clock's milliseconds
    // stand there when the key is read, its seconds at at_ms ÷ 1000.
    TestIo& key_at_ms(std::int64_t at_ms, std::int16_t code);
    TestIo& type_at_ms(std::int64_t at_ms, std::string_view text);

    // Everything written so far; taking it empties the capture.
    const std::string& output() const { return output_; }
    std::string take_output();
    // The script second the fake clock stands at.
    std::int32_t now() const { return static_cast<std::int32_t>(now_ms_ / 1000) - START; }
    // The script millisecond the fake clock stands at.
    std::int64_t now_ms() const { return now_ms_ - std::int64_t{START} * 1000; }
    // Keys still waiting in the script.
    std::size_t keys_left() const { return script_.size(); }
    // Reads made after the script ran out (each answered with ESC).
    int reads_past_end() const { return reads_past_end_; }
    const std::vector<std::chrono::milliseconds>& pauses() const { return pauses_; }

    std::string date = "03/25/92";  // clock date text MM/DD/YY
    std::string time = "10:20:30";  // clock time text HH:MM:SS

    // platform::Io
    void write(std::string_view bytes) override;
    void flush() override {}
    std::int16_t read_key() override;
    std::int16_t wait_key() override;
    std::int32_t calendar_seconds() override { return static_cast<std::int32_t>(now_ms_ / 1000); }
    std::int64_t monotonic_milliseconds() override { return now_ms_; }
    void date_text(char out[9]) override;
    void time_text(char out[9]) override;
    void pause(std::chrono::milliseconds length) override { pauses_.push_back(length); }

private:
    std::int16_t past_end();

    std::deque<Key> script_;
    std::string output_;
    std::int64_t now_ms_ = std::int64_t{START} * 1000;
    int reads_past_end_ = 0;
    std::vector<std::chrono::milliseconds> pauses_;
    platform::Io* previous_ = nullptr;
};

// Replaces the random generator with a fixed sequence of values for its
// lifetime (repeated from the start when it runs out).
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> values);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;
    int draws() const { return draws_; }

private:
    std::vector<int> values_;
    int draws_ = 0;
};

// Runs the test in a fresh temporary directory, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // The whole content of a file in the directory ("" if it is missing).
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // True while nothing has been made in the directory.
    bool empty() const;
    void write(const std::string& name, std::string_view bytes) const;

private:
    std::string path_;
    std::string previous_cwd_;
};

// A Shift-JIS text as UTF-8, through iconv (CP932); for readable assertions.
std::string sjis_to_utf8(std::string_view sjis);
// A UTF-8 text as Shift-JIS, through iconv (CP932).
std::string utf8_to_sjis(std::string_view utf8);

}  // namespace testing_support
