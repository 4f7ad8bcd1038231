// Fuzzes the key decoder with arbitrary bytes split into reads at arbitrary
// times: it never crashes, every key is a code 1..255, and after the input ends
// nothing stays open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    using platform::KeyDecoder;
    // First byte chooses the charset; then chunks: [length][gap ms][bytes...].
    KeyDecoder decoder((data[0] & 1) ? KeyDecoder::Charset::ShiftJis : KeyDecoder::Charset::Utf8);
    KeyDecoder::Time now{};
    std::size_t i = 1;
    while (i + 2 <= size) {
        const std::size_t length = data[i] % 16;
        now += std::chrono::milliseconds(data[i + 1]);
        i += 2;
        const std::size_t n = length < size - i ? length : size - i;
        decoder.add(std::string_view(reinterpret_cast<const char*>(data + i), n), now);
        i += n;
        for (;;) {
            const KeyDecoder::Step step = decoder.next(now);
            if (step.outcome == KeyDecoder::Outcome::Key && (step.key < 1 || step.key > 255)) std::abort();
            if (step.outcome == KeyDecoder::Outcome::Partial || step.outcome == KeyDecoder::Outcome::Empty) break;
        }
    }
    decoder.finish();
    // An answer kept for the asker is a short one.
    if (const auto answer = decoder.take_control_string(); answer && answer->size() > 64) std::abort();
    for (;;) {
        const KeyDecoder::Step step = decoder.next(now + std::chrono::seconds(1));
        if (step.outcome == KeyDecoder::Outcome::Partial) std::abort();
        if (step.outcome == KeyDecoder::Outcome::Empty) break;
    }
    return 0;
}
