# MeCab, the morphological analyser that finds the readings of lines that
# have none (kana FILE, yomi FILE): optional. Its header is found here and
# its library's run-time name recorded; the program loads the library with
# dlopen when a line first needs it (reading/mecab_reader.cpp says why).
#   NORPELIX_MECAB  AUTO: with MeCab when it is found; ON: it must be; OFF: without
set(NORPELIX_MECAB AUTO CACHE STRING "Read lines without a reading with MeCab: AUTO, ON or OFF")
set_property(CACHE NORPELIX_MECAB PROPERTY STRINGS AUTO ON OFF)
string(TOUPPER "${NORPELIX_MECAB}" norpelix_mecab_mode)

set(NORPELIX_MECAB_FOUND OFF)
if(NOT norpelix_mecab_mode STREQUAL "OFF")
  # Where to look: pkg-config's mecab where a system ships one, else
  # mecab-config (MeCab's own), else the compiler's and linker's defaults.
  set(mecab_include_hints)
  set(mecab_library_hints)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(MECAB_PC QUIET mecab)
  endif()
  if(MECAB_PC_FOUND)
    list(APPEND mecab_include_hints ${MECAB_PC_INCLUDE_DIRS})
    list(APPEND mecab_library_hints ${MECAB_PC_LIBRARY_DIRS})
  else()
    find_program(MECAB_CONFIG mecab-config)
    if(MECAB_CONFIG)
      execute_process(COMMAND ${MECAB_CONFIG} --inc-dir OUTPUT_VARIABLE mecab_inc_dir
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      execute_process(COMMAND ${MECAB_CONFIG} --libs-only-L OUTPUT_VARIABLE mecab_lib_flags
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      list(APPEND mecab_include_hints ${mecab_inc_dir})
      string(REGEX REPLACE "(^| )-L" ";" mecab_lib_dirs "${mecab_lib_flags}")
      list(APPEND mecab_library_hints ${mecab_lib_dirs})
    endif()
  endif()
  find_path(MECAB_INCLUDE_DIR mecab.h HINTS ${mecab_include_hints})
  find_library(MECAB_LIBRARY NAMES mecab HINTS ${mecab_library_hints})

  # The name the dynamic loader knows the library by (libmecab.so.2,
  # libmecab.2.dylib), from the file the link name leads to.
  set(mecab_soname "")
  if(MECAB_INCLUDE_DIR AND MECAB_LIBRARY)
    file(REAL_PATH "${MECAB_LIBRARY}" mecab_real)
    get_filename_component(mecab_file "${mecab_real}" NAME)
    if(mecab_file MATCHES "^(lib[^.]+\\.so\\.[0-9]+)")
      set(mecab_soname "${CMAKE_MATCH_1}")
    elseif(mecab_file MATCHES "^(lib[^.]+\\.[0-9]+)\\..*dylib$")
      set(mecab_soname "${CMAKE_MATCH_1}.dylib")
    elseif(mecab_file MATCHES "\\.(so|dylib)$")
      set(mecab_soname "${mecab_file}")
    endif()
  endif()

  if(mecab_soname)
    set(NORPELIX_MECAB_FOUND ON)
    target_include_directories(norpelix_reading PRIVATE ${MECAB_INCLUDE_DIR})
    target_compile_definitions(norpelix_reading PUBLIC NORPELIX_HAVE_MECAB
                               PRIVATE NORPELIX_MECAB_SONAME="${mecab_soname}"
                                       NORPELIX_MECAB_PATH="${MECAB_LIBRARY}")
    # dlopen: in the C library on glibc 2.34 and the BSDs, libdl before.
    target_link_libraries(norpelix_reading PRIVATE ${CMAKE_DL_LIBS})
    message(STATUS "MeCab: ${MECAB_INCLUDE_DIR}/mecab.h, loaded as ${mecab_soname} when a line needs a reading")
  elseif(norpelix_mecab_mode STREQUAL "ON")
    message(FATAL_ERROR "MeCab (mecab.h and a shared libmecab) not found; install libmecab-dev, or -DNORPELIX_MECAB=OFF")
  else()
    message(STATUS "MeCab not found: lines without a reading are left out (install libmecab-dev)")
  endif()
else()
  message(STATUS "MeCab: off (NORPELIX_MECAB=OFF)")
endif()
