// MeCab through its C interface (no C++ type crosses it, so a program built
// with libc++ uses the libstdc++-built library as well), loaded with dlopen
// on the first look-up rather than linked: linked, the dynamic loader maps
// libmecab and the shared libstdc++ it needs at every start of the trainer,
// which took the start of `norpelix --version` from 0.7 ms to 1.3 ms and the
// trainer's private memory at its title from 560 KiB to 1000 KiB (its
// resident memory from 1.8 MiB to 4.0 MiB), for a library only `kana FILE`
// and `yomi` ever call.
#include "reading/mecab_reader.h"

#include <cstring>
#include <vector>

#include "reading/node_reading.h"

#ifdef NORPELIX_HAVE_MECAB
#include <dlfcn.h>
#include <mecab.h>
#endif

namespace reading {

#ifdef NORPELIX_HAVE_MECAB

bool mecab_built_in() { return true; }

struct MecabReader::Library {
    void* handle = nullptr;
    mecab_model_t* (*new_model)(const char*) = nullptr;
    void (*destroy_model)(mecab_model_t*) = nullptr;
    mecab_t* (*new_tagger)(mecab_model_t*) = nullptr;
    void (*destroy_tagger)(mecab_t*) = nullptr;
    mecab_lattice_t* (*new_lattice)(mecab_model_t*) = nullptr;
    void (*destroy_lattice)(mecab_lattice_t*) = nullptr;
    const char* (*error)(mecab_t*) = nullptr;
    const mecab_dictionary_info_t* (*dictionary)(mecab_model_t*) = nullptr;
    void (*set_sentence)(mecab_lattice_t*, const char*, std::size_t) = nullptr;
    int (*parse)(mecab_t*, mecab_lattice_t*) = nullptr;
    mecab_node_t* (*first_node)(mecab_lattice_t*) = nullptr;
    mecab_model_t* model = nullptr;
    mecab_t* tagger = nullptr;
    mecab_lattice_t* lattice = nullptr;
};

namespace {

// The function `name` of the library, as `F`; false when it lacks it.
template <typename F>
bool take(void* handle, const char* name, F& function) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) return false;
    static_assert(sizeof function == sizeof symbol);
    std::memcpy(&function, &symbol, sizeof function);
    return true;
}

// The library by its run-time name, else by the path the build found it at.
void* open_library() {
    void* handle = dlopen(NORPELIX_MECAB_SONAME, RTLD_NOW | RTLD_LOCAL);
#ifdef NORPELIX_MECAB_PATH
    if (handle == nullptr) handle = dlopen(NORPELIX_MECAB_PATH, RTLD_NOW | RTLD_LOCAL);
#endif
    return handle;
}

bool is_utf8(const char* charset) {
    if (charset == nullptr) return false;
    std::string name;
    for (const char* c = charset; *c != '\0'; ++c)
        if (*c != '-' && *c != '_') name += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
    return name == "utf8";
}

}  // namespace

MecabReader::~MecabReader() {
    if (library_ == nullptr) return;
    Library& l = *library_;
    if (l.lattice != nullptr) l.destroy_lattice(l.lattice);
    if (l.tagger != nullptr) l.destroy_tagger(l.tagger);
    if (l.model != nullptr) l.destroy_model(l.model);
    if (l.handle != nullptr) dlclose(l.handle);
    delete library_;
}

bool MecabReader::start() {
    library_ = new Library;
    Library& l = *library_;
    l.handle = open_library();
    if (l.handle == nullptr) {
        const char* why = dlerror();
        trouble_ = MecabTrouble::NO_LIBRARY;
        detail_ = why != nullptr ? why : "";
        return false;
    }
    if (!take(l.handle, "mecab_model_new2", l.new_model) || !take(l.handle, "mecab_model_destroy", l.destroy_model) ||
        !take(l.handle, "mecab_model_new_tagger", l.new_tagger) || !take(l.handle, "mecab_destroy", l.destroy_tagger) ||
        !take(l.handle, "mecab_model_new_lattice", l.new_lattice) ||
        !take(l.handle, "mecab_lattice_destroy", l.destroy_lattice) || !take(l.handle, "mecab_strerror", l.error) ||
        !take(l.handle, "mecab_model_dictionary_info", l.dictionary) ||
        !take(l.handle, "mecab_lattice_set_sentence2", l.set_sentence) ||
        !take(l.handle, "mecab_parse_lattice", l.parse) || !take(l.handle, "mecab_lattice_get_bos_node", l.first_node)) {
        trouble_ = MecabTrouble::NO_LIBRARY;
        detail_ = NORPELIX_MECAB_SONAME;
        return false;
    }
    // Its configuration as MeCab finds it: MECABRC, ~/.mecabrc, then the
    // system's. The model (unlike mecab_new2) leaves why it failed for
    // mecab_strerror.
    l.model = l.new_model("");
    if (l.model != nullptr) l.tagger = l.new_tagger(l.model);
    if (l.tagger != nullptr) l.lattice = l.new_lattice(l.model);
    if (l.lattice == nullptr) {
        const char* why = l.error(nullptr);
        trouble_ = MecabTrouble::NO_TAGGER;
        detail_ = why != nullptr ? why : "";
        return false;
    }
    const mecab_dictionary_info_t* info = l.dictionary(l.model);
    if (info == nullptr || !is_utf8(info->charset)) {
        trouble_ = MecabTrouble::NOT_UTF8;
        detail_ = info != nullptr && info->charset != nullptr ? info->charset : "";
        return false;
    }
    return true;
}

Lookup MecabReader::read(std::string_view text, std::string& reading) {
    if (!asked_) {
        asked_ = true;
        start();
    }
    if (trouble_ != MecabTrouble::NONE) return Lookup::UNAVAILABLE;
    Library& l = *library_;
    l.set_sentence(l.lattice, text.data(), text.size());
    if (l.parse(l.tagger, l.lattice) == 0) return Lookup::NOT_FOUND;
    std::vector<Word> words;
    for (const mecab_node_t* node = l.first_node(l.lattice); node != nullptr; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        Word word;
        word.surface = std::string_view(node->surface, node->length);
        word.feature = node->feature != nullptr ? std::string_view(node->feature) : std::string_view();
        word.blank_before = node->rlength > node->length;
        words.push_back(word);
    }
    std::optional<std::string> found = reading_of_words(words);
    if (!found) return Lookup::NOT_FOUND;
    reading = std::move(*found);
    return Lookup::FOUND;
}

#else  // built without MeCab

bool mecab_built_in() { return false; }

struct MecabReader::Library {};

MecabReader::~MecabReader() = default;

bool MecabReader::start() {
    trouble_ = MecabTrouble::NOT_BUILT;
    return false;
}

Lookup MecabReader::read(std::string_view, std::string&) {
    if (!asked_) {
        asked_ = true;
        start();
    }
    return Lookup::UNAVAILABLE;
}

#endif

}  // namespace reading
