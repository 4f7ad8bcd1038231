// A test's messages in one language: LANG set as a user's (LC_ALL and
// LC_MESSAGES unset) and a UTF-8 LC_CTYPE, put back as found at the end.
#pragma once

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

class MessageLocale {
public:
    // `lang`: "ja_JP.UTF-8" for Japanese messages, "C.UTF-8" for English.
    explicit MessageLocale(const char* lang) {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(NAMES[i]);
            if (value != nullptr) kept_[i] = value;
        }
        const char* ctype = std::setlocale(LC_CTYPE, nullptr);
        if (ctype != nullptr) ctype_ = ctype;
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", lang, 1);
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    ~MessageLocale() {
        for (int i = 0; i < 3; ++i) {
            if (kept_[i]) ::setenv(NAMES[i], kept_[i]->c_str(), 1);
            else ::unsetenv(NAMES[i]);
        }
        std::setlocale(LC_CTYPE, ctype_.c_str());
    }
    MessageLocale(const MessageLocale&) = delete;
    MessageLocale& operator=(const MessageLocale&) = delete;

private:
    static constexpr const char* NAMES[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> kept_[3];
    std::string ctype_ = "C";
};

}  // namespace testing_support
