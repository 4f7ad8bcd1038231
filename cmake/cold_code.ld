/* The code and constant data the trainer never runs, kept apart from the code
   it does: the report, the drills of the command line and their files, the readings,
   history's reading and the C++ runtime's name demangler. The kernel maps the
   program's pages in windows of many pages at once, so a function of the
   report beside one of the drill screen made both resident; apart, the
   trainer's keys touch only its own windows. (The history's writing stays:
   every drill's end runs it.) Given to the linker beside its
   own script (INSERT), which it augments; the rest of the layout is the
   linker's. */
/* The keystroke's path first, in a few pages of its own: the decoding of
   keys, the drills' judges and screens, the console's output, the screen
   model and its painter, the write (as a profile of typed drills shows). */
SECTIONS
{
  .text.norpelix_keys : {
    /* First, the functions a key runs (at least one key in five of both
       typed drills, as a trace of their instructions shows), in the order
       a key runs them: together in seven pages, so a key after the pause
       that emptied the caches refills few, in order. A function renamed
       here only falls back to the region below. */
    *(.text._ZN8platform10woken_readEPcm .text._ZN8platform10woken_readEPcm.*)
    *(.text._ZN8platform10TerminalIo13sleep_in_readEv .text._ZN8platform10TerminalIo13sleep_in_readEv.*)
    *(.text._ZN8platform10TerminalIo9take_readEPKclb .text._ZN8platform10TerminalIo9take_readEPKclb.*)
    *(.text._ZN8platform13monotonic_nowEv .text._ZN8platform13monotonic_nowEv.*)
    *(.text._ZN8platform10KeyDecoder3addESt17basic_string_viewIcSt11char_traitsIcEENSt6chrono8durationIlSt5ratioILl1ELl1000000000EEEE .text._ZN8platform10KeyDecoder3addESt17basic_string_viewIcSt11char_traitsIcEENSt6chrono8durationIlSt5ratioILl1ELl1000000000EEEE.*)
    *(.text._ZN8platform10KeyDecoder4takeEh .text._ZN8platform10KeyDecoder4takeEh.*)
    *(.text._ZN8platform10KeyDecoder8completeEs .text._ZN8platform10KeyDecoder8completeEs.*)
    *(.text._ZN8platform10TerminalIo12note_answersEv .text._ZN8platform10TerminalIo12note_answersEv.*)
    *(.text._ZN8platform10KeyDecoder19take_control_stringB5cxx11Ev .text._ZN8platform10KeyDecoder19take_control_stringB5cxx11Ev.*)
    *(.text._ZN8platform10KeyDecoder22take_device_attributesEv .text._ZN8platform10KeyDecoder22take_device_attributesEv.*)
    *(.text._ZN8platform10TerminalIo8read_keyEv .text._ZN8platform10TerminalIo8read_keyEv.*)
    *(.text._ZN8platform10TerminalIo15service_signalsEv .text._ZN8platform10TerminalIo15service_signalsEv.*)
    *(.text._ZN8platform18take_signal_eventsEv .text._ZN8platform18take_signal_eventsEv.*)
    *(.text._ZN8platform10TerminalIo8take_keyEv .text._ZN8platform10TerminalIo8take_keyEv.*)
    *(.text._ZN8platform13end_requestedEv .text._ZN8platform13end_requestedEv.*)
    *(.text._ZN8platform10KeyDecoder4nextENSt6chrono8durationIlSt5ratioILl1ELl1000000000EEEE .text._ZN8platform10KeyDecoder4nextENSt6chrono8durationIlSt5ratioILl1ELl1000000000EEEE.*)
    *(.text._ZN6drills14read_drill_keyEv .text._ZN6drills14read_drill_keyEv.*)
    *(.text._ZN6drills12_GLOBAL__N_110type_drillERNS0_11RomajiDrillERKNS_12ItemStandingE .text._ZN6drills12_GLOBAL__N_110type_drillERNS0_11RomajiDrillERKNS_12ItemStandingE.*)
    *(.text._ZN7console17kana_key_to_asciiEs .text._ZN7console17kana_key_to_asciiEs.*)
    *(.text._ZN6drills14time_drill_keyERNS_8KeyTallyE .text._ZN6drills14time_drill_keyERNS_8KeyTallyE.*)
    *(.text._ZN8platform2ioEv .text._ZN8platform2ioEv.*)
    *(.text._ZN8platform10TerminalIo22monotonic_millisecondsEv .text._ZN8platform10TerminalIo22monotonic_millisecondsEv.*)
    *(.text._ZN6drills15run_timed_drillERKNS_9DrillTextERKNS_12ItemStandingEPKcRKSt8functionIFS0_vEE .text._ZN6drills15run_timed_drillERKNS_9DrillTextERKNS_12ItemStandingEPKcRKSt8functionIFS0_vEE.*)
    *(.text._ZN8platform22monotonic_millisecondsEv .text._ZN8platform22monotonic_millisecondsEv.*)
    *(.text._ZN6drills11RomajiJudge5judgeEh .text._ZN6drills11RomajiJudge5judgeEh.*)
    *(.text._ZN7console8to_upperEs .text._ZN7console8to_upperEs.*)
    *(.text._ZNK6drills11RomajiJudge11finish_unitERKNS0_4PathERNS0_5PathsE .text._ZNK6drills11RomajiJudge11finish_unitERKNS0_4PathERNS0_5PathsE.*)
    *(.text._ZN6drills11RomajiJudge11next_allowsENS0_4NextEcc .text._ZN6drills11RomajiJudge11next_allowsENS0_4NextEcc.*)
    *(.text._ZNK6drills11RomajiJudge8start_atEmcRNS0_5PathsE .text._ZNK6drills11RomajiJudge8start_atEmcRNS0_5PathsE.*)
    *(.text._ZNK6drills11RomajiJudge15preferred_startEmRKNS0_5PathsEPcRmi .text._ZNK6drills11RomajiJudge15preferred_startEmRKNS0_5PathsEPcRmi.*)
    *(.text._ZN6drills11RomajiJudge5Paths3addERKNS0_4PathE .text._ZN6drills11RomajiJudge5Paths3addERKNS0_4PathE.*)
    *(.text._ZNK9catalogue11RomajiTable13starting_withEt .text._ZNK9catalogue11RomajiTable13starting_withEt.*)
    *(.text._ZN6drills11RomajiJudge6settleEv .text._ZN6drills11RomajiJudge6settleEv.*)
    *(.text._ZN6drills8KeyTally3askEh .text._ZN6drills8KeyTally3askEh.*)
    *(.text._ZN6drills9KeyTiming6acceptEh .text._ZN6drills9KeyTiming6acceptEh.*)
    *(.text._ZN6drills9KeyTiming4pairEhh .text._ZN6drills9KeyTiming4pairEhh.*)
    *(.text._ZN6drills10DrillClock5startEv .text._ZN6drills10DrillClock5startEv.*)
    *(.text._ZN7console11save_cursorEv .text._ZN7console11save_cursorEv.*)
    *(.text._ZN8platform10TerminalIo13take_sequenceERKNS_14ScreenSequenceE .text._ZN8platform10TerminalIo13take_sequenceERKNS_14ScreenSequenceE.*)
    *(.text._ZN7console19set_underline_colorEs .text._ZN7console19set_underline_colorEs.*)
    *(.text._ZN8emulator11ScreenModel13take_sequenceEhPKii .text._ZN8emulator11ScreenModel13take_sequenceEhPKii.*)
    *(.text._ZN8emulator11ScreenModel8dispatchEhRKNS0_6ParamsE .text._ZN8emulator11ScreenModel8dispatchEhRKNS0_6ParamsE.*)
    *(.text._ZN8emulator11ScreenModel24select_graphic_renditionERKNS0_6ParamsE .text._ZN8emulator11ScreenModel24select_graphic_renditionERKNS0_6ParamsE.*)
    *(.text._ZN7console11move_cursorEss .text._ZN7console11move_cursorEss.*)
    *(.text._ZN6drills11put_displayERKNS_9TextEntryE .text._ZN6drills11put_displayERKNS_9TextEntryE.*)
    *(.text._ZN8emulator11ScreenModel4moveERKNS0_6ParamsE .text._ZN8emulator11ScreenModel4moveERKNS0_6ParamsE.*)
    *(.text._ZN7console12text_char_ofEh .text._ZN7console12text_char_ofEh.*)
    *(.text._ZN7console12wide_char_ofEh .text._ZN7console12wide_char_ofEh.*)
    *(.text._ZN7console9put_bytesESt17basic_string_viewIcSt11char_traitsIcEE .text._ZN7console9put_bytesESt17basic_string_viewIcSt11char_traitsIcEE.*)
    *(.text._ZN8platform10TerminalIo5writeESt17basic_string_viewIcSt11char_traitsIcEE .text._ZN8platform10TerminalIo5writeESt17basic_string_viewIcSt11char_traitsIcEE.*)
    *(.text._ZN8emulator8Renderer4takeESt17basic_string_viewIcSt11char_traitsIcEERNSt7__cxx1112basic_stringIcS3_SaIcEEE .text._ZN8emulator8Renderer4takeESt17basic_string_viewIcSt11char_traitsIcEERNSt7__cxx1112basic_stringIcS3_SaIcEEE.*)
    *(.text._ZN8emulator7Painter5beginERNS_11ScreenModelEPNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE .text._ZN8emulator7Painter5beginERNS_11ScreenModelEPNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE.*)
    *(.text._ZN8emulator11ScreenModel4feedESt17basic_string_viewIcSt11char_traitsIcEERNS0_6EventsE .text._ZN8emulator11ScreenModel4feedESt17basic_string_viewIcSt11char_traitsIcEERNS0_6EventsE.*)
    *(.text._ZN8emulator11ScreenModel6groundEh .text._ZN8emulator11ScreenModel6groundEh.*)
    *(.text._ZN8emulator11ScreenModel8put_codeEt .text._ZN8emulator11ScreenModel8put_codeEt.*)
    *(.text._ZN8emulator11ScreenModel10write_cellEiit .text._ZN8emulator11ScreenModel10write_cellEiit.*)
    *(.text._ZN7console14restore_cursorEv .text._ZN7console14restore_cursorEv.*)
    *(.text._ZN6drills10DrillClock4tickEv .text._ZN6drills10DrillClock4tickEv.*)
    *(.text._ZN6drills12_GLOBAL__N_115put_next_promptERNS0_11RomajiDrillE .text._ZN6drills12_GLOBAL__N_115put_next_promptERNS0_11RomajiDrillE.*)
    *(.text._ZN8platform10TerminalIo16calendar_secondsEv .text._ZN8platform10TerminalIo16calendar_secondsEv.*)
    *(.text._ZN7console9set_colorEs .text._ZN7console9set_colorEs.*)
    *(.text._ZN8platform17monotonic_secondsEv .text._ZN8platform17monotonic_secondsEv.*)
    *(.text._ZN7console8put_textEPKc .text._ZN7console8put_textEPKc.*)
    *(.text._ZN7console8read_keyEv .text._ZN7console8read_keyEv.*)
    *(.text._ZN8emulator8Renderer5paintERNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE .text._ZN8emulator8Renderer5paintERNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE.*)
    *(.text._ZN8emulator7Painter3endEv .text._ZN8emulator7Painter3endEv.*)
    *(.text._ZN8emulator7Painter13paint_changesEv .text._ZN8emulator7Painter13paint_changesEv.*)
    *(.text._ZN8emulator7Painter9paint_rowEiii .text._ZN8emulator7Painter9paint_rowEiii.*)
    *(.text._ZNK8emulator7Painter15next_to_look_atEiii .text._ZNK8emulator7Painter15next_to_look_atEiii.*)
    *(.text._ZNK8emulator7Painter7differsEii .text._ZNK8emulator7Painter7differsEii.*)
    *(.text._ZN8emulator7Painter8put_cellEii .text._ZN8emulator7Painter8put_cellEii.*)
    *(.text._ZN8emulator7Painter7move_toEii .text._ZN8emulator7Painter7move_toEii.*)
    *(.text._ZN8emulator7Painter8set_attrENS_11ScreenModel4AttrE .text._ZN8emulator7Painter8set_attrENS_11ScreenModel4AttrE.*)
    *(.text._ZN8emulator7Painter11write_glyphEiit .text._ZN8emulator7Painter11write_glyphEiit.*)
    *(.text._ZN8emulator10GlyphTable6lookupEt .text._ZN8emulator10GlyphTable6lookupEt.*)
    *(.text._ZN8platform11write_fullyEiSt17basic_string_viewIcSt11char_traitsIcEE .text._ZN8platform11write_fullyEiSt17basic_string_viewIcSt11char_traitsIcEE.*)
    *(.text._ZNK8platform10KeyDecoder8deadlineEv .text._ZNK8platform10KeyDecoder8deadlineEv.*)
    *(.text._ZN8platform18start_second_ticksEv .text._ZN8platform18start_second_ticksEv.*)
    /* Then the rest of the keystroke's objects. */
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
    *libnorpelix_personal.a:*(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_history.a:history_reader.cpp.o(.text._ZNSt* .text._ZNKSt* .text._ZSt* .text._ZN9__gnu_cxx* .text._ZNK9__gnu_cxx*)
    *libnorpelix_report.a:*(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
    *libnorpelix_reading.a:*(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
    *libnorpelix_personal.a:*(.text._ZN6drills* .text._ZNK6drills* .text._ZN7console* .text._ZNK7console* .text._ZN9catalogue* .text._ZNK9catalogue* .text._ZN8platform* .text._ZNK8platform* .text._ZN8encoding* .text._ZNK8encoding* .text._ZN7records* .text._ZNK7records*)
  }
}
INSERT BEFORE .text;
SECTIONS
{
  .text.norpelix_cold : {
    *libnorpelix_report.a:*(.text .text.*)
    *libnorpelix_reading.a:*(.text .text.*)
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
    *libnorpelix_personal.a:*(.rodata .rodata.*)
    *libnorpelix_history.a:history_reader.cpp.o(.rodata .rodata.*)
    *:cp-demangle.o(.rodata .rodata.*)
  }
}
INSERT AFTER .rodata;
