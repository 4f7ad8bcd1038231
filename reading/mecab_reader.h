// Readings from MeCab, the morphological analyser, with its IPA dictionary
// (UTF-8): loaded and started on the first look-up only, so a run that reads
// no line without a reading never maps its library or its dictionary.
#pragma once

#include <string>
#include <string_view>

#include "reading/reader.h"

namespace reading {

// Why MeCab gives no readings.
enum class MecabTrouble {
    NONE,          // started, or not yet asked
    NOT_BUILT,     // the program was built without it
    NO_LIBRARY,    // its library is not installed (or lacks a function)
    NO_TAGGER,     // it did not start: no dictionary, a wrong configuration
    NOT_UTF8,      // its dictionary is not the UTF-8 one
};

// True when this build can use MeCab (found when it was built).
bool mecab_built_in();

class MecabReader final : public Reader {
public:
    MecabReader() = default;
    ~MecabReader() override;
    MecabReader(const MecabReader&) = delete;
    MecabReader& operator=(const MecabReader&) = delete;

    Lookup read(std::string_view text, std::string& reading) override;

    bool asked() const { return asked_; }           // a look-up was made
    MecabTrouble trouble() const { return trouble_; }
    const std::string& detail() const { return detail_; }  // MeCab's own words on NO_TAGGER, the loader's on NO_LIBRARY

private:
    bool start();

    struct Library;                 // the library's handle, its functions, the model, tagger and lattice
    Library* library_ = nullptr;    // null until the first look-up
    bool asked_ = false;
    MecabTrouble trouble_ = MecabTrouble::NONE;
    std::string detail_;
};

}  // namespace reading
