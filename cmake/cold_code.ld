/* The code and constant data the trainer never runs, kept apart from the code
   it does: the report, the drills of the command line and their files, the readings,
   history's reading, the lessons, the end screen and the results' second
   page, the menus' choosing of files and keys, the built-in sentences, the
   letter model, MeCab's seam and the C++ runtime's name demangler. The kernel maps the
   program's pages in windows of many pages at once, so a function of the
   report beside one of the drill screen made both resident; apart, the
   trainer's keys touch only its own windows. (The history's writing stays:
   every drill's end runs it.) Given to the linker beside its
   own script (INSERT), which it augments; the rest of the layout is the
   linker's. */
/* The keystroke's path first, in pages of its own: the decoding of keys,
   the drills' judges and screens, the console's output, the screen model and
   its painter, the write. */
SECTIONS
{
  .text.norpelix_keys : {
    /* The objects whose code a key runs. Kept apart from the report's and
       the command line's, they save 88 KiB of the trainer's private memory
       (USS 796 -> 708 KiB in scripts/bench.sh); ordering the functions
       within them by a profile saved 27 KiB more and went stale with every
       rename, so the linker orders them. CMake refuses an object named here
       that no longer has its source file. */
    *libnorpelix_encoding.a:*(.text .text.*)
    *libnorpelix_emulator.a:screen_model.cpp.o(.text .text.*)
    *libnorpelix_emulator.a:painter.cpp.o(.text .text.*)
    *libnorpelix_emulator.a:renderer.cpp.o(.text .text.*)
    *libnorpelix_emulator.a:glyphs.cpp.o(.text .text.*)
    *libnorpelix_platform.a:terminal_io.cpp.o(.text .text.*)
    *libnorpelix_platform.a:key_decoder.cpp.o(.text .text.*)
    *libnorpelix_platform.a:clock.cpp.o(.text .text.*)
    *libnorpelix_platform.a:io.cpp.o(.text .text.*)
    *libnorpelix_console.a:*(.text .text.*)
    *libnorpelix_drills.a:*(.text .text.*)
  }
}
INSERT BEFORE .text;
/* The inline and template functions the cold objects share with the rest of
   the program (the standard library's, the drills', the console's ...): the
   linker keeps one copy of each, often a cold object's, and the trainer runs
   it, so it stays out of the cold region. */
SECTIONS
{
  .text.norpelix_shared : {
    *libnorpelix_report.a:*(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_reading.a:*(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_standing.a:*(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_lessons.a:*(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_menus.a:own_drills.cpp.o(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_menus.a:file_choices.cpp.o(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_menus.a:line_editor.cpp.o(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_personal.a:*(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_history.a:history_reader.cpp.o(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_report.a:*(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
    *libnorpelix_reading.a:*(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
    *libnorpelix_standing.a:*(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
    *libnorpelix_lessons.a:*(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
    *libnorpelix_menus.a:own_drills.cpp.o(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
    *libnorpelix_menus.a:file_choices.cpp.o(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
    *libnorpelix_menus.a:line_editor.cpp.o(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
    *libnorpelix_personal.a:*(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
  }
}
INSERT BEFORE .text;
SECTIONS
{
  .text.norpelix_cold : {
    *libnorpelix_report.a:*(.text .text.*)
    *libnorpelix_reading.a:*(.text .text.*)
    *libnorpelix_standing.a:*(.text .text.*)
    *libnorpelix_lessons.a:*(.text .text.*)
    *libnorpelix_menus.a:own_drills.cpp.o(.text .text.*)
    *libnorpelix_menus.a:file_choices.cpp.o(.text .text.*)
    *libnorpelix_menus.a:line_editor.cpp.o(.text .text.*)
    *libnorpelix_personal.a:*(.text .text.*)
    *libnorpelix_history.a:history_reader.cpp.o(.text .text.*)
    *:cp-demangle.o(.text .text.*)
  }
}
INSERT AFTER .text;
SECTIONS
{
  .rodata.norpelix_cold : {
    *libnorpelix_report.a:*(.rodata .rodata.*)
    *libnorpelix_reading.a:*(.rodata .rodata.*)
    *libnorpelix_standing.a:*(.rodata .rodata.*)
    *libnorpelix_lessons.a:*(.rodata .rodata.*)
    *libnorpelix_menus.a:own_drills.cpp.o(.rodata .rodata.*)
    *libnorpelix_menus.a:file_choices.cpp.o(.rodata .rodata.*)
    *libnorpelix_menus.a:line_editor.cpp.o(.rodata .rodata.*)
    *libnorpelix_catalogue.a:sentences.cpp.o(.rodata .rodata.*)
    *libnorpelix_catalogue.a:english_words.cpp.o(.rodata._ZN9catalogue20english_letter_modelE)
    *libnorpelix_personal.a:*(.rodata .rodata.*)
    *libnorpelix_history.a:history_reader.cpp.o(.rodata .rodata.*)
    *:cp-demangle.o(.rodata .rodata.*)
  }
}
INSERT AFTER .rodata;
