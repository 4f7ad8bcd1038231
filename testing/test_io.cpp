// The scripted test backend, the scripted random values and the temporary
// working directory of the tests.
#include "testing/test_io.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/random.h"

namespace testing_support {

namespace {
// A fake clock in milliseconds drives the input: read_key and wait_key take keys from the front of
// the script and move the clock forward without really sleeping. TestIo, ScriptedRandom and
// TempDir each change something global while they live, namely the backend, the random source and
// the working directory. Nested TestIo objects must therefore end in reverse order. The last
// functions convert text between Shift-JIS and UTF-8 for assertions.
constexpr int MAX_READS_PAST_END = 100000;  // a runaway loop fails the test instead of hanging
}

TestIo::TestIo() {
    // Must precede set_io, while platform::io() is still the outer backend.
    set_config(platform::io().config());  // a backend inside another draws for the same terminal
    previous_ = platform::set_io(this);
}

TestIo::TestIo(platform::TerminalVariant variant) : TestIo() { set_config(platform::RunConfig{variant}); }

TestIo::~TestIo() { platform::set_io(previous_); }

// Widened before multiplying: 3,000,000 seconds would overflow 32 bits as milliseconds.
TestIo& TestIo::key(std::int32_t at, std::int16_t code) { return key_at_ms(std::int64_t{at} * 1000, code); }

TestIo& TestIo::type(std::int32_t at, std::string_view text) { return type_at_ms(std::int64_t{at} * 1000, text); }

TestIo& TestIo::key_at_ms(std::int64_t at_ms, std::int16_t code) {
    script_.push_back(Key{at_ms, code});
    return *this;
}

TestIo& TestIo::type_at_ms(std::int64_t at_ms, std::string_view text) {
    // Through unsigned char, so that the byte 0x82 becomes key 130 and not -126. All bytes share
    // one time.
    for (char c : text) key_at_ms(at_ms, static_cast<std::int16_t>(static_cast<unsigned char>(c)));
    return *this;
}

std::string TestIo::take_output() {
    std::string out;
    out.swap(output_);
    return out;
}

void TestIo::write(std::string_view bytes) { output_.append(bytes); }

std::int16_t TestIo::past_end() {
    if (++reads_past_end_ > MAX_READS_PAST_END) {
        ADD_FAILURE() << "the program kept reading keys after the script ended";
        // ADD_FAILURE only records the failure; the abort is what ends the loop.
        std::abort();
    }
    return 27;  // end of input reads as ESC, as on the real terminal
}

std::int16_t TestIo::read_key() {
    if (script_.empty()) return past_end();
    const Key next = script_.front();
    const std::int64_t due = std::int64_t{START} * 1000 + next.at_ms;
    // A key of code 0 is removed here too, and its reader sees "no key".
    if (due <= now_ms_) {
        script_.pop_front();
        return next.code;
    }
    // Nothing waiting: sleep until the next key or the next change of the
    // clock's second, whichever comes first.
    now_ms_ = std::min(due, (now_ms_ / 1000 + 1) * 1000);
    return 0;
}

std::int16_t TestIo::wait_key() {
    for (;;) {
        if (script_.empty()) return past_end();
        const Key next = script_.front();
        script_.pop_front();
        // max keeps the clock from going back when the key was due earlier.
        now_ms_ = std::max(now_ms_, std::int64_t{START} * 1000 + next.at_ms);
        // A key of code 0 is skipped, but the clock has moved to its time.
        if (next.code != 0) return next.code;
    }
}

void TestIo::date_text(char out[9]) {
    // Short text is padded with blanks and long text cut, so out always gets eight characters and
    // a null.
    for (std::size_t i = 0; i < 8; ++i) out[i] = i < date.size() ? date[i] : ' ';
    out[8] = '\0';
}

void TestIo::time_text(char out[9]) {
    for (std::size_t i = 0; i < 8; ++i) out[i] = i < time.size() ? time[i] : ' ';
    out[8] = '\0';
}

ScriptedRandom::ScriptedRandom(std::vector<int> values) : values_(std::move(values)) {
    // The function holds this, so the object must stay in place until its destructor removes it.
    platform::set_random_override([this] {
        // Avoids a remainder by zero; such a draw is not counted.
        if (values_.empty()) return 0;
        return values_[static_cast<std::size_t>(draws_++) % values_.size()];
    });
}

ScriptedRandom::~ScriptedRandom() { platform::set_random_override({}); }

TempDir::TempDir() {
    previous_cwd_ = std::filesystem::current_path().string();
    // mkdtemp replaces the X characters in place, so it needs a string it may write to.
    std::string pattern = (std::filesystem::temp_directory_path() / "norpelix-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        std::abort();
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
    // With an error code these calls report failure without throwing out of the destructor. The
    // directory is left before it is removed.
    std::error_code ec;
    std::filesystem::current_path(previous_cwd_, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }

bool TempDir::empty() const { return std::filesystem::is_empty(path_); }

void TempDir::write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

namespace {

std::string convert(std::string_view in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Half-width kana grow from one byte to three in UTF-8, so four times the input leaves room.
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    // iconv moves the pointers and counts itself. A rejected byte costs one mark, and conversion
    // resumes after it: a, 0xFF, b as UTF-8 input gives "a?b".
    while (src_left > 0) {
        if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) {
            // Keep going past a byte iconv rejects, marking it.
            if (dst_left == 0) break;
            *dst++ = '?';
            --dst_left;
            ++src;
            --src_left;
        }
    }
    iconv_close(cd);
    // Cuts the unused tail, leaving only the bytes written.
    out.resize(out.size() - dst_left);
    return out;
}

}  // namespace

std::string sjis_to_utf8(std::string_view sjis) { return convert(sjis, "UTF-8", "CP932"); }

std::string utf8_to_sjis(std::string_view utf8) { return convert(utf8, "CP932", "UTF-8"); }

}  // namespace testing_support
