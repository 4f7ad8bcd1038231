// The run's record of writes that failed, and the words that tell them.
#include "records/write_troubles.h"

#include <cerrno>
#include <cstring>

#include "console/sjis_text.h"
#include "encoding/format.h"
#include "platform/text_conversion.h"

namespace records {
namespace {

// Remembers for the whole run which writes failed and why, and turns that into lines of text and
// an exit status. The note functions fill one shared value, and the functions after them read it
// without changing it, so the texts and the status are only complete once the last write has been
// noted. Failures are grouped by errno: each reason makes one line naming its files.
struct Lost {
    std::string file;
    int error;
};

// The results file has a single error, which the next save replaces, because a later save can
// still write what an earlier one could not. Lost lines and kept names are only added to.
struct Troubles {
    std::string results_file;       // the results file of the last failed save
    int results_error = 0;          // its errno; 0: saved (or never tried)
    std::vector<Lost> lost;         // lines lost, in the order they were
    std::vector<std::string> kept;  // names results files were kept aside under
};

// Made at the first call, so a note can come at any time in the run.
Troubles& troubles() {
    static Troubles t;
    return t;
}

// The files one reason kept from being written, the results file first.
std::vector<std::string> files_for(int error) {
    std::vector<std::string> files;
    const Troubles& t = troubles();
    // Callers pass only errors that are not 0, so a saved results file, whose error is 0, is never
    // listed.
    if (t.results_error == error) files.push_back(t.results_file);
    for (const Lost& l : t.lost) {
        if (l.error != error) continue;
        // Several lines lost from one file for the same reason name it once.
        bool known = false;
        for (const std::string& f : files) known = known || f == l.file;
        if (!known) files.push_back(l.file);
    }
    return files;
}

}  // namespace

// An error of 0 clears the trouble of an earlier save.
void note_results_save(const std::string& file, int error) {
    troubles().results_file = file;
    troubles().results_error = error;
}

// A missing errno becomes EIO, so each lost line has a reason to be grouped under and 0 keeps
// meaning no error.
void note_line_lost(const std::string& file, int error) { troubles().lost.push_back({file, error != 0 ? error : EIO}); }

void note_kept_aside(const std::string& kept_as) { troubles().kept.push_back(kept_as); }

void forget_write_troubles() { troubles() = Troubles{}; }

bool results_unsaved() { return troubles().results_error != 0; }

// The text is Shift-JIS, as the screen takes it; output for the locale must be converted first.
std::string reason_sjis(int error) {
    switch (error) {
    case ENOSPC:
#if defined(EDQUOT)
    case EDQUOT:
#endif
        return "ディスクがいっぱいです"_sj;
    case EROFS: return "読み出し専用の場所です"_sj;
    case EACCES:
    case EPERM: return "書き込みが許されていません"_sj;
    case EISDIR: return "ディレクトリがじゃまをしています"_sj;
    case ETIMEDOUT: return "ほかの実行が使用中です"_sj;
    case EIO: return "入出力エラーです"_sj;
    case EFBIG: return "ファイルが大きすぎます"_sj;
    case ENOENT:
    case ENOTDIR: return "フォルダがありません"_sj;
    case ENXIO: return "読み手がいません"_sj;
    default: break;
    }
    // An errno without words of its own is shown by its number.
    std::string text;
    encoding::append_format(text, "%s%d", "エラー番号 "_sj, error);
    return text;
}

// The three reasons handled first need words that fit a results file; strerror's would be too
// general.
std::string reason_english(int error) {
    if (error == ETIMEDOUT) return "another run keeps it locked";
    if (error == EISDIR) return "a directory is in the way";
    if (error == ENXIO) return "nothing reads from it";
    return std::strerror(error);
}

std::string write_trouble_lines(bool japanese) {
    const Troubles& t = troubles();
    // Collects each reason once, the results file's first. If the results file and a log failed
    // with ENOSPC and another file with EACCES, two lines come out, the first naming two files.
    std::vector<int> reasons;
    if (t.results_error != 0) reasons.push_back(t.results_error);
    for (const Lost& l : t.lost) {
        bool known = false;
        for (int r : reasons) known = known || r == l.error;
        if (!known) reasons.push_back(l.error);
    }
    std::string out;
    for (int error : reasons) {
        std::string files;
        for (const std::string& f : files_for(error)) {
            if (!files.empty()) files += japanese ? platform::sjis_to_locale("，"_sj) : ", ";
            // Names go in as they are; only the fixed texts need converting from Shift-JIS.
            files += f;
        }
        if (japanese) {
            out += "norpelix: " + files + platform::sjis_to_locale(" に書き込めませんでした（"_sj) +
                   platform::sjis_to_locale(reason_sjis(error)) + platform::sjis_to_locale("）"_sj) + "\n";
        } else {
            out += "norpelix: could not write " + files + ": " + reason_english(error) + "\n";
        }
    }
    for (const std::string& kept : t.kept) {
        if (japanese) {
            out += "norpelix: " + platform::sjis_to_locale("読めない結果ファイルを残しました: "_sj) + kept + "\n";
        } else {
            out += "norpelix: kept the unreadable results file as " + kept + "\n";
        }
    }
    return out;
}

std::string lock_wait_line(bool japanese) {
    if (japanese) return "norpelix: " + platform::sjis_to_locale("ほかの実行が保存を終えるのを待っています…"_sj) + "\n";
    return "norpelix: waiting for another run to save the results...\n";
}

// Unsaved results outrank lost lines: with both, the status is 255.
int write_trouble_status() {
    if (troubles().results_error != 0) return 255;
    return troubles().lost.empty() ? 0 : 1;
}

}  // namespace records
