// The files a run could not write, kept for the typist: the reason of a
// failed write for the notice after a drill, and the lines said on standard
// error at exit with the status they give.
#pragma once

#include <string>
#include <vector>

namespace records {

// The last save of the results file `file`: its errno, 0 when it was written.
// A later save that succeeds makes good an earlier one that failed.
void note_results_save(const std::string& file, int error);
// A line that could not be appended to `file` (a log, the history): lost.
void note_line_lost(const std::string& file, int error);
// A results file not of the layout, renamed to `kept_as` before a new one.
void note_kept_aside(const std::string& kept_as);
// Forgets everything noted (a new run; tests).
void forget_write_troubles();

// Whether the last save of the results file failed.
bool results_unsaved();

// The lines for standard error at exit, each with its line end, in the
// locale's codeset: Japanese when `japanese`, else English. One line per
// reason, naming every file it kept from being written; one per file kept aside.
std::string write_trouble_lines(bool japanese);
// The line for standard error while the last save waits for another run
// that holds the results file's lock, with its line end, as above.
std::string lock_wait_line(bool japanese);
// The exit status they give: 255 when the results file was not saved (the
// status of a run whose save failed), 1 when a line was lost, else 0.
int write_trouble_status();

// The reason for errno `error`, in Shift-JIS, short enough for the notice
// after a drill ("ディスクがいっぱいです"); in English as the C library gives it.
std::string reason_sjis(int error);
std::string reason_english(int error);

}  // namespace records
