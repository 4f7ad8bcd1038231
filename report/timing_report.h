// The report's sections on how fast the keys come: the keyboard with each
// key's mean time, the slowest keys and the slowest and most missed pairs,
// and the CSV of every key and pair.
#pragma once

#include "report/aggregate.h"
#include "report/output.h"
#include "report/report.h"

namespace report {

// The keyboard with each key's mean time in milliseconds over all its timed
// presses ("--" for a key timed fewer than FEW_PRESENTATIONS times), coloured
// against the typist's mean over every key.
void write_key_times(Output& out, const Aggregate& all);

// The slowest keys, the slowest pairs and the most missed pairs, each over its
// latest presentations (LATEST_PRESENTATIONS), with their counts; nothing for
// a history without timed keys.
void write_slowest(Output& out, const Aggregate& all);

// One CSV row per key and per pair of the history (RFC 4180, CRLF): kind
// ("key" or "pair"), the key or pair as typed, presses, misses and the mean
// time in milliseconds (empty where none was timed). A key's presses and
// misses are those of every line; its time and a pair's counts come from the
// timed lines.
void write_keys_csv(const Aggregate& all, Sink& out);

}  // namespace report
