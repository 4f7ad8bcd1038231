// The practice material built into the program: key sets, the English word
// lists and the romaji table. The long lists (english_words, hiragana_words,
// kana_words) have files of their own (catalogue/word_list.h).
#include "catalogue/content.h"

#include <array>

#include "console/sjis_text.h"

namespace catalogue {

// ---- English word lists ---------------------------------------------------
// Every entry is 1 to 14 ASCII letters.

// MS-DOS commands, 26 entries, not sorted.
constexpr auto msdos_commands_entries = std::to_array<const char*>({
    "ASSIGN",   "BACKUP",   "CD",       "CHKDSK",   "COPY",     "CLS",      "DATE",
    "DEL",      "DIR",      "DISKCOPY", "DUMP",     "EXIT",     "FORMAT",   "MENU",
    "MKDIR",    "MORE",     "PATH",     "PRINT",    "RECOVER",  "REN",      "RMDIR",
    "SET",      "SPEED",    "SYS",      "TIME",     "TYPE",
});
// constinit makes the compiler reject this definition unless the list can be set up at compile
// time, so code that runs during another file's static initialisation already finds it ready. A
// const at namespace scope would normally be local to this file; the extern declaration in
// catalogue/content.h is what lets other files link to it. It stands at index 1 of word_lists, so
// it serves item 31.
constinit const WordList msdos_commands = msdos_commands_entries;

// C keywords and standard library names, 39 entries, not sorted.
constexpr auto c_keywords_entries = std::to_array<const char*>({
    "auto",     "static",   "extern",   "register", "typedef",  "char",     "short",
    "int",      "long",     "unsigned", "float",    "double",   "struct",   "union",
    "if",       "else",     "while",    "do",       "switch",   "case",     "default",
    "break",    "continue", "return",   "goto",     "define",   "include",  "printf",
    "fprintf",  "scanf",    "fopen",    "fclose",   "fscanf",   "getchar",  "putchar",
    "stdio",    "for",      "sprintf",  "sscanf",
});
// Serves item 32 through index 2 of word_lists. The entries mix language keywords with library
// names, and a header name such as "stdio" goes in without its ".h", because an entry may hold
// letters only.
constinit const WordList c_keywords = c_keywords_entries;

// Pascal keywords and standard names, 53 entries, not sorted.
// Twice, so drawn twice as often: "case" (12 and 22).
constexpr auto pascal_keywords_entries = std::to_array<const char*>({
    "real",      "integer",   "char",      "Boolean",   "packed",    "array",     "of",
    "set",       "file",      "record",    "end",       "case",      "nil",       "in",
    "div",       "mod",       "goto",      "begin",     "if",        "then",      "else",
    "case",      "while",     "do",        "repeat",    "until",     "for",       "to",
    "downto",    "with",      "program",   "label",     "const",     "type",      "var",
    "procedure", "function",  "false",     "true",      "text",      "input",     "output",
    "get",       "put",       "reset",     "rewrite",   "read",      "readln",    "write",
    "writeln",   "page",      "pack",      "unpack",
});
// Serves item 33. "Boolean" is the one entry with a capital, so code using this list can't assume
// a single letter case throughout.
constinit const WordList pascal_keywords = pascal_keywords_entries;

// FORTRAN keywords, 32 entries, not sorted.
// Twice, so drawn twice as often: "DATA" (26 and 31).
constexpr auto fortran_keywords_entries = std::to_array<const char*>({
    "GO",          "TO",          "ASSIGN",      "IF",          "DO",          "CONTINUE",
    "PAUSE",       "STOP",        "CALL",        "RETURN",      "READ",        "WRITE",
    "BACKSPACE",   "REWIND",      "ENDFILE",     "DIMENSION",   "COMMON",      "EQUIVALENCE",
    "INTEGER",     "REAL",        "LOGICAL",     "DOUBLE",      "PRECISION",   "COMPLEX",
    "EXTERNAL",    "DATA",        "FORMAT",      "FUNCTION",    "SUBROUTINE",  "BLOCK",
    "DATA",        "END",
});
// Serves item 34. Two-word statements are split into separate entries, such as "GO" and "TO" or
// "DOUBLE" and "PRECISION", since a space inside an entry would break the letters-only rule. That
// is also how "DATA" comes to stand here twice, once by itself and once after "BLOCK".
constinit const WordList fortran_keywords = fortran_keywords_entries;

// BASIC keywords, 107 entries, not sorted.
// Twice, so drawn twice as often: "STOP" (16 and 95), "WAIT" (51 and 102), "LIST" (53 and 58).
constexpr auto basic_keywords_entries = std::to_array<const char*>({
    "AUTO",      "BEEP",      "BLOAD",     "BSAVE",     "CALL",      "CHAIN",     "CIRCLE",
    "CLEAR",     "CLOSE",     "CLS",       "COLOR",     "COMMON",    "COM",       "ON",
    "OFF",       "STOP",      "CONSOLE",   "CONT",      "COPY",      "DATA",      "DEF",
    "DEFINT",    "DEFSNG",    "DEFDBL",    "DEFSTR",    "SEG",       "USR",       "DELETE",
    "DIM",       "DRAW",      "EDIT",      "END",       "ERASE",     "ERROR",     "FIELD",
    "FILES",     "LFILES",    "FOR",       "TO",        "STEP",      "NEXT",      "GET",
    "GOSUB",     "GOTO",      "RETURN",    "HELP",      "IF",        "THEN",      "ELSE",
    "INPUT",     "WAIT",      "KEY",       "LIST",      "KILL",      "KINPUT",    "KPLOAD",
    "LET",       "LIST",      "LLIST",     "LINE",      "LOAD",      "LOCATE",    "LSET",
    "RSET",      "MERGE",     "MON",       "MOTOR",     "NAME",      "NEW",       "OPEN",
    "OPTION",    "BASE",      "OUT",       "PAINT",     "PEN",       "POINT",     "POKE",
    "PRESET",    "PRINT",     "LPRINT",    "USING",     "PSET",      "PUT",       "RANDOMIZE",
    "READ",      "REM",       "RENUM",     "RESTORE",   "RESUME",    "ROLL",      "RUN",
    "SAVE",      "SCREEN",    "SET",       "STOP",      "SWAP",      "TERM",      "TIME",
    "TRON",      "TROFF",     "VIEW",      "WAIT",      "WHILE",     "WEND",      "WIDTH",
    "WINDOW",    "WRITE",
});
// Serves item 35. Names that BASIC writes with a trailing "$" or as two words have to be reduced
// to plain letters here, as with "OPTION" and "BASE". Removing a repeated entry shifts the
// positions quoted above for those after it and changes how often that word is drawn.
constinit const WordList basic_keywords = basic_keywords_entries;

// 8086 instructions, registers and assembler directives, 173 entries, not sorted.
constexpr auto asm_keywords_entries = std::to_array<const char*>({
    "AAA",        "AAD",        "AAM",        "AAS",        "ADC",        "ADD",
    "AND",        "CALL",       "CBW",        "CLC",        "CLD",        "CLI",
    "CMC",        "CMP",        "CMPS",       "CWD",        "DAA",        "DAS",
    "DEC",        "DIV",        "ESC",        "HLT",        "IDIV",       "IMUL",
    "IN",         "INC",        "INT",        "INTR",       "INTO",       "IRET",
    "JA",         "JNBE",       "JAE",        "JNB",        "JB",         "JNAE",
    "JBE",        "JNA",        "JC",         "JCXZ",       "JE",         "JZ",
    "JG",         "JNLE",       "JGE",        "JNL",        "JL",         "JNGE",
    "JLE",        "JNG",        "JMP",        "JNC",        "JNE",        "JNZ",
    "JNO",        "JNP",        "JPO",        "JNS",        "JO",         "JP",
    "JPE",        "JS",         "LAHF",       "LDS",        "LOCK",       "LODS",
    "LOOP",       "LOOPE",      "LOOPZ",      "LOOPNE",     "LOOPNZ",     "LEA",
    "LES",        "NMI",        "MOV",        "MOVS",       "MOVSB",      "MOVSW",
    "MUL",        "NEG",        "NOP",        "NOT",        "OR",         "OUT",
    "POP",        "POPF",       "PUSH",       "PUSHF",      "RCL",        "RCR",
    "REP",        "REPE",       "REPZ",       "REPNE",      "REPNZ",      "RET",
    "ROL",        "ROR",        "SAHF",       "SAL",        "SHL",        "SAR",
    "SBB",        "SCAS",       "SHR",        "SINGLESTEP", "STC",        "STD",
    "STI",        "STOS",       "SUB",        "TEST",       "WAIT",       "XCHG",
    "XLAT",       "XOR",        "CS",         "DS",         "SS",         "ES",
    "AX",         "BX",         "CX",         "DX",         "AH",         "AL",
    "BH",         "BL",         "CH",         "CL",         "DH",         "DL",
    "SP",         "BP",         "SI",         "DI",         "DB",         "DW",
    "DD",         "DUP",        "SEGMENT",    "ENDS",       "ORG",        "GROUP",
    "ASSUME",     "NOTHING",    "PROC",       "ENDP",       "LABEL",      "EQU",
    "PURGE",      "NAME",       "PUBLIC",     "EXTRN",      "END",        "RECORD",
    "PARA",       "BYTE",       "WORD",       "PAGE",       "INPAGE",     "COMMON",
    "AT",         "STACK",      "MEMORY",     "SEG",        "PTR",        "THIS",
    "TYPE",       "OFFSET",     "LENGTH",     "SIZE",       "WIDTH",
});
// Serves item 36. Mnemonics that name the same instruction, such as "JE" and "JZ" or "JA" and
// "JNBE", are separate entries because each is a different word to type.
constinit const WordList asm_keywords = asm_keywords_entries;
// Entry k serves word practice item 30 + k.
const WordList* const word_lists[8] = {
    &english_words,     // 基本英単語練習
    &msdos_commands,    // ＭＳＤＯＳコマンド練習
    &c_keywords,        // Ｃ言語練習
    &pascal_keywords,   // パスカル練習
    &fortran_keywords,  // フォートラン練習
    &basic_keywords,    // ＢＡＳＩＣ練習
    &asm_keywords,      // ８０８６アセンブラ練習
    nullptr,
};

// ---- Romaji table ---------------------------------------------------------
// The kana code of a kana is its row number; code 0 is the space of the kana
// drills. A kana is its two Shift-JIS bytes; a spelling is lower-case letters.
// The rows are written once and expanded below into the three parallel columns
// that the drills index by kana code.
// Columns: kana code, kana, primary spelling, alternative spelling (or nullptr).
#define ROMAJI_TABLE(ROW)                   \
    ROW( 1, "あ"_sj, "a",   nullptr)         \
    ROW( 2, "い"_sj, "i",   nullptr)         \
    ROW( 3, "う"_sj, "u",   nullptr)         \
    ROW( 4, "え"_sj, "e",   nullptr)         \
    ROW( 5, "お"_sj, "o",   nullptr)         \
    ROW( 6, "か"_sj, "ka",  nullptr)         \
    ROW( 7, "き"_sj, "ki",  nullptr)         \
    ROW( 8, "く"_sj, "ku",  nullptr)         \
    ROW( 9, "け"_sj, "ke",  nullptr)         \
    ROW(10, "こ"_sj, "ko",  nullptr)         \
    ROW(11, "さ"_sj, "sa",  nullptr)         \
    ROW(12, "し"_sj, "si",  "shi")           \
    ROW(13, "す"_sj, "su",  nullptr)         \
    ROW(14, "せ"_sj, "se",  nullptr)         \
    ROW(15, "そ"_sj, "so",  nullptr)         \
    ROW(16, "た"_sj, "ta",  nullptr)         \
    ROW(17, "ち"_sj, "ti",  "chi")           \
    ROW(18, "つ"_sj, "tu",  "tsu")           \
    ROW(19, "て"_sj, "te",  nullptr)         \
    ROW(20, "と"_sj, "to",  nullptr)         \
    ROW(21, "な"_sj, "na",  nullptr)         \
    ROW(22, "に"_sj, "ni",  nullptr)         \
    ROW(23, "ぬ"_sj, "nu",  nullptr)         \
    ROW(24, "ね"_sj, "ne",  nullptr)         \
    ROW(25, "の"_sj, "no",  nullptr)         \
    ROW(26, "は"_sj, "ha",  nullptr)         \
    ROW(27, "ひ"_sj, "hi",  nullptr)         \
    ROW(28, "ふ"_sj, "hu",  "fu")            \
    ROW(29, "へ"_sj, "he",  nullptr)         \
    ROW(30, "ほ"_sj, "ho",  nullptr)         \
    ROW(31, "ま"_sj, "ma",  nullptr)         \
    ROW(32, "み"_sj, "mi",  nullptr)         \
    ROW(33, "む"_sj, "mu",  nullptr)         \
    ROW(34, "め"_sj, "me",  nullptr)         \
    ROW(35, "も"_sj, "mo",  nullptr)         \
    ROW(36, "や"_sj, "ya",  nullptr)         \
    ROW(37, "ゆ"_sj, "yu",  nullptr)         \
    ROW(38, "よ"_sj, "yo",  nullptr)         \
    ROW(39, "ら"_sj, "ra",  "la")            \
    ROW(40, "り"_sj, "ri",  "li")            \
    ROW(41, "る"_sj, "ru",  "lu")            \
    ROW(42, "れ"_sj, "re",  "le")            \
    ROW(43, "ろ"_sj, "ro",  "lo")            \
    ROW(44, "わ"_sj, "wa",  nullptr)         \
    ROW(45, "を"_sj, "wo",  nullptr)         \
    ROW(46, "ん"_sj, "nn",  nullptr)         \
    ROW(47, "が"_sj, "ga",  nullptr)         \
    ROW(48, "ぎ"_sj, "gi",  nullptr)         \
    ROW(49, "ぐ"_sj, "gu",  nullptr)         \
    ROW(50, "げ"_sj, "ge",  nullptr)         \
    ROW(51, "ご"_sj, "go",  nullptr)         \
    ROW(52, "ざ"_sj, "za",  nullptr)         \
    ROW(53, "じ"_sj, "zi",  "ji")            \
    ROW(54, "ず"_sj, "zu",  nullptr)         \
    ROW(55, "ぜ"_sj, "ze",  nullptr)         \
    ROW(56, "ぞ"_sj, "zo",  nullptr)         \
    ROW(57, "だ"_sj, "da",  nullptr)         \
    ROW(58, "ぢ"_sj, "di",  nullptr)         \
    ROW(59, "づ"_sj, "du",  nullptr)         \
    ROW(60, "で"_sj, "de",  nullptr)         \
    ROW(61, "ど"_sj, "do",  nullptr)         \
    ROW(62, "ば"_sj, "ba",  nullptr)         \
    ROW(63, "び"_sj, "bi",  nullptr)         \
    ROW(64, "ぶ"_sj, "bu",  nullptr)         \
    ROW(65, "べ"_sj, "be",  nullptr)         \
    ROW(66, "ぼ"_sj, "bo",  nullptr)         \
    ROW(67, "ぱ"_sj, "pa",  nullptr)         \
    ROW(68, "ぴ"_sj, "pi",  nullptr)         \
    ROW(69, "ぷ"_sj, "pu",  nullptr)         \
    ROW(70, "ぺ"_sj, "pe",  nullptr)         \
    ROW(71, "ぽ"_sj, "po",  nullptr)

// Each of these four macros is passed to ROMAJI_TABLE as ROW and keeps one argument of every row,
// followed by a comma. Row 12, for example, yields its kana here, then "si", "shi" and 12 from the
// other three. The comma left after the last row is legal in a braced initialiser. The parameter
// order must match the column order of the table.
#define KANA_COLUMN(code, kana, spelling, alternative) kana,
#define SPELLING_COLUMN(code, kana, spelling, alternative) spelling,
// Rows without a second spelling still yield nullptr here. Dropping them instead would shift every
// later alternative away from its kana code.
#define ALTERNATIVE_COLUMN(code, kana, spelling, alternative) alternative,
// Feeds only the numbering check below; the codes themselves are not stored in a list, because
// position already gives them.
#define CODE_COLUMN(code, kana, spelling, alternative) code,

// The array length is deduced from the number of rows, and since all three columns expand the same
// table, they can't differ in length or order.
constexpr auto romaji_kana_entries = std::to_array<const char*>({ROMAJI_TABLE(KANA_COLUMN)});
constexpr auto romaji_spelling_entries = std::to_array<const char*>({ROMAJI_TABLE(SPELLING_COLUMN)});
// Naming const char* as the element type lets string literals and nullptr stand in the same list.
// The first element is already null, so a loop over this column must run by size and not stop at
// the first null.
constexpr auto romaji_alternative_entries = std::to_array<const char*>({ROMAJI_TABLE(ALTERNATIVE_COLUMN)});
// Code k is read at index k - 1, so code 0, the space, has no entry and must be handled before
// indexing; k - 1 would otherwise be -1.
constinit const WordList romaji_kana = romaji_kana_entries;
// Shares its index with romaji_kana: code 12 is at index 11 in both, giving "si" here and "shi" in
// romaji_alternative.
constinit const WordList romaji_spelling = romaji_spelling_entries;
// Null at an index means that the kana has just its primary spelling, so test the entry before
// reading it as a string.
constinit const WordList romaji_alternative = romaji_alternative_entries;

namespace {

// The rows stand in code order, one per kana, so that code k is at index k - 1.
constexpr int romaji_codes[] = {ROMAJI_TABLE(CODE_COLUMN)};

// Walks the rows with a counter that starts at 1 and moves on after each comparison. A swapped,
// repeated or skipped number fails at the first row that differs: with 12 written twice, the
// second 12 is compared with 13.
constexpr bool codes_in_order() {
    int expected = 1;
    for (int code : romaji_codes)
        if (code != expected++) return false;
    // After row 71 matches, the counter stands at 72. The loop alone would accept a table cut
    // short at the end, for example 70 rows leaving 71 here, so this catches missing last rows.
    // Adding a kana means raising this number, the message below and KANA_COUNT together.
    return expected == 72;
}
// Stops the build when the numbering is off, because find_kana and the lists derive the code from
// position and would otherwise pair kana with wrong codes unnoticed. It checks the numbers only,
// not the kana or spellings beside them.
static_assert(codes_in_order(), "romaji table rows must be numbered 1 to 71 in order");

}  // namespace

#undef KANA_COLUMN
#undef SPELLING_COLUMN
#undef ALTERNATIVE_COLUMN
#undef CODE_COLUMN
#undef ROMAJI_TABLE

// Scans the table from the start and turns the matching index into a code. Just two bytes are
// compared, so `kana` may point into the middle of a longer word, as long as it is at the start of
// a character. The result 0 is also the code for a space, so a caller that must tell a space from
// an unknown character has to check the text itself.
std::int16_t find_kana(const char* kana) {
    // Null is tested before the first byte is read. An empty string returns here too, so the end
    // of a word gives 0.
    if (kana == nullptr || kana[0] == '\0') return 0;
    // Bounded by the list's size, at most 71 steps; an unknown character costs the full scan.
    for (std::size_t i = 0; i < romaji_kana.size(); ++i) {
        const char* entry = romaji_kana[i];
        // Hiragana share their first Shift-JIS byte, so the second byte usually decides. The &&
        // reads kana[1] only once the first byte has matched, so a lone byte before the terminator
        // is never read past. For "し" the match is at i = 11 and gives 12; the largest result, 71,
        // fits the cast easily.
        if (entry[0] == kana[0] && entry[1] == kana[1]) return static_cast<std::int16_t>(i + 1);
    }
    // Reached by anything without a row of its own, such as katakana or the small "っ".
    return 0;
}

}  // namespace catalogue
