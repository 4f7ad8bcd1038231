// Cuts a stream of bytes, fed in pieces, into lines of bounded length for a
// visitor; a line longer than the bound is handed over as overlong, whole
// lines otherwise (without their line end). Memory is the bound, whatever
// the input.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace report {

template <std::size_t MAX_LINE>
class LineSplitter {
public:
    // visit(std::string_view line, bool overlong)
    template <class Visit>
    void feed(std::string_view bytes, Visit&& visit) {
        while (!bytes.empty()) {
            const auto* nl = static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
            const std::size_t n = nl ? static_cast<std::size_t>(nl - bytes.data()) : bytes.size();
            if (!overlong_) {
                if (size_ + n > MAX_LINE) {
                    overlong_ = true;
                } else {
                    std::memcpy(buf_ + size_, bytes.data(), n);
                    size_ += n;
                }
            }
            if (!nl) return;
            visit(std::string_view(buf_, overlong_ ? 0 : size_), overlong_);
            size_ = 0;
            overlong_ = false;
            bytes.remove_prefix(n + 1);
        }
    }
    // A last line without its line end.
    template <class Visit>
    void finish(Visit&& visit) {
        if (size_ > 0 || overlong_) visit(std::string_view(buf_, overlong_ ? 0 : size_), overlong_);
        size_ = 0;
        overlong_ = false;
    }

private:
    char buf_[MAX_LINE];
    std::size_t size_ = 0;
    bool overlong_ = false;
};

}  // namespace report
