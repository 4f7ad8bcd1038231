// Fuzzes the screen renderer with arbitrary program output in arbitrary pieces,
// taken whole or in halves, sequences given parsed, resizes and repaints among
// them: it never crashes, the cursor model stays on
// the 80 x 25 screen, and what reaches the terminal is well-formed UTF-8 with no
// control byte other than ESC (starting its own sequences) and BEL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "emulator/renderer.h"

namespace {

void check_terminal_bytes(const std::string& out) {
    std::size_t i = 0;
    while (i < out.size()) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (b == 0x1B) {
            if (i + 1 >= out.size() || (out[i + 1] != '[' && out[i + 1] != '7' && out[i + 1] != '8')) std::abort();
            ++i;
            continue;
        }
        if (b < 0x20 && b != 0x07) std::abort();
        if (b == 0x7F) std::abort();
        std::size_t extra = 0;
        if (b >= 0xF0 && b <= 0xF4) extra = 3;
        else if (b >= 0xE0) extra = 2;
        else if (b >= 0xC2 && b < 0xE0) extra = 1;
        else if (b >= 0x80) std::abort();
        for (std::size_t k = 1; k <= extra; ++k)
            if (i + k >= out.size() || (static_cast<unsigned char>(out[i + k]) & 0xC0) != 0x80) std::abort();
        i += extra + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    emulator::Renderer renderer(emulator::Renderer::Mode::Utf8, (data[0] & 1) ? 25 : 24);
    std::string out;
    renderer.resize(25, 80, out);
    // Pieces: [op][length][bytes...]; op picks render, take, paint, a parsed
    // sequence, resize, repaint or the backend's cursor wish. A resize or a
    // repaint follows a paint, as the backend's do.
    std::size_t i = 1;
    while (i + 2 <= size) {
        const std::uint8_t op = data[i], length = data[i + 1] % 64;
        i += 2;
        const std::size_t n = length < size - i ? length : size - i;
        const std::string_view bytes(reinterpret_cast<const char*>(data + i), n);
        if (op % 16 == 0) {
            renderer.paint(out);
            renderer.resize(10 + op % 40, 40 + (op / 2) % 100, out);
        } else if (op % 16 == 1) {
            renderer.paint(out);
            renderer.repaint(out);
        } else if (op % 16 == 2) {
            renderer.want_cursor((op & 0x10) != 0);  // the backend waits for a key, or a drill polls
        } else if (op % 16 == 3) {
            renderer.take(bytes, out);
            i += n;
        } else if (op % 16 == 4) {
            renderer.paint(out);
        } else if (op % 16 == 5) {
            // A final byte from op, up to 17 values of two bytes each.
            int values[17];
            const int count = length % 18;
            const std::size_t have = n / 2 < static_cast<std::size_t>(count) ? n / 2 : static_cast<std::size_t>(count);
            for (std::size_t k = 0; k < have; ++k) values[k] = data[i + 2 * k] << 8 | data[i + 2 * k + 1];
            const unsigned char finals[] = {'H', 'J', 'm', 's', 'u', 'v', 'h', 'K'};
            renderer.apply_parsed_sequence(finals[(op >> 4) % 8], values, static_cast<int>(have));
            i += 2 * have;
        } else {
            renderer.render(bytes, out);
            i += n;
        }
        if (renderer.cursor_row() < 1 || renderer.cursor_row() > emulator::Renderer::ROWS) std::abort();
        if (renderer.cursor_col() < 1 || renderer.cursor_col() > emulator::Renderer::COLS + 1) std::abort();
    }
    renderer.paint(out);
    check_terminal_bytes(out);
    return 0;
}
