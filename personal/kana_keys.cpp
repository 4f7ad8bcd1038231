// The kana keys command: its set, its history item, and a host that writes
// each drill's history line and counts the drills of the run.
#include "personal/kana_keys.h"

#include "catalogue/kana_layout.h"
#include "catalogue/shared_texts.h"
#include "console/sjis_text.h"
#include "history/history_writer.h"
#include "platform/io.h"
#include "platform/message_language.h"
#include "platform/saturating.h"
#include "records/save_notice.h"
#include "standing/end_screen.h"

namespace personal {

namespace {

class KanaKeysHost : public drills::DrillHost {
public:
    KanaKeysHost(const drills::KanaKeySet& set, const platform::DataFolder& folder) : set_(set), folder_(folder) {}
    drills::ItemStanding standing() override {
        drills::ItemStanding standing;
        standing.practice_count = count_;
        return standing;
    }
    void record(const drills::DrillResult& result) override {
        if (!result.started) return;  // left before the first key: nothing happened
        // Position practice keeps no best: the end shows none.
        standing::show_drill_end(result, drills::ItemStanding{}, standing::DrillScreen::KEYBOARD);
        records::put_save_notice(history::append_history(folder_, kana_keys_item(set_), result));
        if (result.end == drills::DrillEnd::DONE) count_ = platform::increment_saturating(count_);
    }

private:
    const drills::KanaKeySet& set_;  // the set of the drill just run (the driver moves it on)
    const platform::DataFolder& folder_;  // where the history is
    std::int16_t count_ = 0;
};

}  // namespace

bool kana_key_set_of(std::string_view named, drills::KanaKeySet& set, std::string& message) {
    if (named.size() == 1 && named[0] >= '1' && named[0] <= '4') {
        set = static_cast<drills::KanaKeySet>(named[0] - '0');
        return true;
    }
    if (named == "all") {
        set = drills::KanaKeySet::ALL;
        return true;
    }
    message = platform::localized("norpelix: kana-keys takes a ROW from 1 to 4, or all",
                                  "norpelix: kana-keys の段は 1 から 4 か all です"_sj);
    return false;
}

std::string kana_keys_item(drills::KanaKeySet set) { return std::string(drills::kana_key_set_drill(set).item); }

void run_kana_key_drills(drills::KanaKeySet first, bool stay, const platform::DataFolder& folder,
                         const console::ScreenItem* footer) {
    const catalogue::KanaLayout* layout = catalogue::kana_layout_of(platform::io().config().kana_input);
    drills::KanaKeySet set = first;
    KanaKeysHost host(set, folder);  // names each drill by the set it was of
    drills::run_kana_position_practice(set, stay, layout != nullptr ? *layout : catalogue::jis_kana_layout(), host,
                                       footer);
}

}  // namespace personal
