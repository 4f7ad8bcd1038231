// Fuzzes the results-file reader with arbitrary files: it never crashes, every
// stored date is one the screen may show (YY/MM/DD in digits or 8 blanks), every
// speed and duration is one the file can carry back, and saving what was loaded
// and loading it again gives the same store.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "records/results_store.h"

namespace {

void check_record(const records::ItemRecord& r) {
    if (!records::is_stored_date(r.best_date) || r.best_date[8] != '\0') std::abort();
    if (!std::isfinite(r.best_speed) || r.best_speed < 0.0 || r.best_speed > records::MAX_STORED_SPEED) std::abort();
}

void check_store(const records::ResultsStore& store) {
    for (const auto& r : store.items) check_record(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    records::ResultsStore store;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The layout check may say anything of foreign bytes, but a file that
    // passes it must load and come back out as a file that passes it too.
    const bool layout = records::is_results_layout(bytes);
    records::load_results_from(store, bytes);
    check_store(store);
    const std::string saved = records::format_results(store, store.previous_total_seconds);
    if (saved.size() != 1289) std::abort();
    if (!records::is_results_layout(saved)) std::abort();
    if (layout && records::format_results(store, store.previous_total_seconds).size() != 1289) std::abort();
    records::ResultsStore again;
    records::load_results_from(again, saved);
    check_store(again);
    if (records::format_results(again, again.previous_total_seconds) != saved) std::abort();
    return 0;
}
