// The current backend of the seam, and the silent one used before any is set.
#include "platform/io.h"

namespace platform {
namespace {

// Both key reads return 27 at once, so a caller waiting for a key is never blocked here. The two
// texts are exactly eight characters long, because copy() moves nine bytes, terminating zero
// included, without looking at the length.
class SilentIo final : public Io {
public:
    void write(std::string_view) override {}
    void flush() override {}
    std::int16_t read_key() override { return 27; }
    std::int16_t wait_key() override { return 27; }
    std::int32_t calendar_seconds() override { return 0; }
    void date_text(char out[9]) override { copy("01/01/00", out); }
    void time_text(char out[9]) override { copy("00:00:00", out); }
    void pause(std::chrono::milliseconds) override {}

private:
    static void copy(const char* text, char out[9]) {
        for (int i = 0; i < 9; ++i) out[i] = text[i];
    }
};

SilentIo silent_io;
Io* current = &silent_io;

}  // namespace

void Io::full_date_text(char out[11]) {
    char date[9];
    date_text(date);  // MM/DD/YY
    // The year digits are compared as characters: "68" fails through the inner test and gives
    // 2068, "69" passes and gives 1969, and "05" already fails the first comparison and gives
    // 2005.
    const bool nineteen = date[6] >= '6' && !(date[6] == '6' && date[7] < '9');
    const char text[11] = {nineteen ? '1' : '2', nineteen ? '9' : '0', date[6], date[7], '-', date[0], date[1],
                           '-', date[3], date[4], '\0'};
    for (int i = 0; i < 11; ++i) out[i] = text[i];
}

std::int64_t Io::monotonic_milliseconds() { return std::int64_t{calendar_seconds()} * 1000; }

Io& io() { return *current; }

Io* set_io(Io* backend) {
    Io* previous = current;
    current = backend ? backend : &silent_io;
    // The silent backend is reported as nullptr, so handing the result back to set_io() restores
    // it as well.
    return previous == &silent_io ? nullptr : previous;
}

}  // namespace platform
