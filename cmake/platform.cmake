# What the program needs from the system it is built on, found by trying it
# there rather than guessed from the compiler's name.

# iconv: part of the C library on glibc; a library of its own on macOS
# (libiconv) and where the ports' GNU libiconv header is found first.
find_package(Iconv REQUIRED)
target_link_libraries(norpelix_emulator PUBLIC Iconv::Iconv)

# The version, from project(), for --version and the package.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/norpelix_version.h @ONLY)
target_include_directories(norpelix_platform PUBLIC ${CMAKE_BINARY_DIR}/generated)

# The C++ runtime linked in, and only the shared libraries the program calls
# kept as dependencies: only what the program uses is mapped, which keeps its
# resident memory near that of a plain C program. Each is used where a program
# that uses the library (strings, containers, exceptions) links with it.
if(NOT NORPELIX_SANITIZE AND NOT NORPELIX_FUZZ)
  include(CheckCXXSourceCompiles)
  set(norpelix_link_probe [[
    #include <functional>
    #include <memory>
    #include <stdexcept>
    #include <string>
    #include <vector>
    int main(int argc, char**) {
        std::vector<std::string> words(static_cast<std::size_t>(argc), "word");
        std::function<std::size_t()> count = [&] { return words.size(); };
        try {
            if (count() > 100) throw std::runtime_error("many");
        } catch (const std::exception&) {
            return 1;
        }
        return static_cast<int>(std::make_unique<std::string>(words.front())->size()) - 4;
    }
  ]])
  set(CMAKE_REQUIRED_QUIET ON)
  # -Werror: a driver that takes a flag only to warn that it is unused (Apple
  # clang and -static-libstdc++) does not have it.
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc -Werror)
  check_cxx_source_compiles("${norpelix_link_probe}" NORPELIX_LINKS_STATIC_RUNTIME)
  set(CMAKE_REQUIRED_LINK_OPTIONS -Wl,--as-needed -Werror)
  check_cxx_source_compiles("${norpelix_link_probe}" NORPELIX_LINKS_AS_NEEDED)
  # The position-independent program's ~3000 address fix-ups in the packed
  # form (a few hundred bytes instead of 70 KB, all of it read at every start).
  set(CMAKE_REQUIRED_LINK_OPTIONS -Wl,-z,pack-relative-relocs -Werror)
  check_cxx_source_compiles("${norpelix_link_probe}" NORPELIX_LINKS_PACKED_RELOCS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_QUIET)
  if(NORPELIX_LINKS_STATIC_RUNTIME)
    target_link_options(norpelix PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  if(NORPELIX_LINKS_AS_NEEDED)
    target_link_options(norpelix PRIVATE -Wl,--as-needed)
  endif()
  if(NORPELIX_LINKS_PACKED_RELOCS)
    target_link_options(norpelix PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
  # A section for each function and datum, so that the link leaves out what
  # nothing calls and places the code only the report and the command line's
  # drills run apart from the trainer's (cmake/cold_code.ld): the trainer's
  # pages then hold the trainer's code. Where the linker takes no such script
  # (macOS), only the unused code goes.
  set(CMAKE_REQUIRED_FLAGS "-ffunction-sections -fdata-sections")
  set(CMAKE_REQUIRED_LINK_OPTIONS -Wl,--gc-sections -Werror)
  check_cxx_source_compiles("${norpelix_link_probe}" NORPELIX_LINKS_GC_SECTIONS)
  set(CMAKE_REQUIRED_LINK_OPTIONS -Wl,-T,${CMAKE_CURRENT_LIST_DIR}/cold_code.ld -Werror)
  check_cxx_source_compiles("${norpelix_link_probe}" NORPELIX_LINKS_COLD_SCRIPT)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NORPELIX_LINKS_GC_SECTIONS)
    foreach(dir IN LISTS NORPELIX_LAYERS)
      target_compile_options(norpelix_${dir} PRIVATE -ffunction-sections -fdata-sections)
    endforeach()
    target_compile_options(norpelix PRIVATE -ffunction-sections -fdata-sections)
    target_link_options(norpelix PRIVATE -Wl,--gc-sections)
  endif()
  if(NORPELIX_LINKS_COLD_SCRIPT)
    # The script names libraries and objects: one whose folder or source is
    # gone or renamed would only drop out of its region without a word.
    file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/cold_code.ld cold_script_lines REGEX "libnorpelix_")
    foreach(line IN LISTS cold_script_lines)
      string(REGEX MATCHALL "libnorpelix_[a-z_]+\\.a:[a-z_]*\\.?[a-z]*\\.?o?" named "${line}")
      foreach(name IN LISTS named)
        string(REGEX REPLACE "^libnorpelix_([a-z_]+)\\.a:.*" "\\1" folder "${name}")
        string(REGEX REPLACE "^libnorpelix_[a-z_]+\\.a:" "" object "${name}")
        if(NOT folder IN_LIST NORPELIX_LAYERS)
          message(FATAL_ERROR "cmake/cold_code.ld names libnorpelix_${folder}.a, but there is no folder ${folder} in NORPELIX_LAYERS")
        endif()
        string(REGEX REPLACE "\\.o$" "" source "${object}")
        if(NOT source STREQUAL object AND NOT EXISTS ${CMAKE_SOURCE_DIR}/${folder}/${source})
          message(FATAL_ERROR "cmake/cold_code.ld names ${object} of ${folder}/, which has no ${source}")
        endif()
      endforeach()
    endforeach()
    target_link_options(norpelix PRIVATE -Wl,-T,${CMAKE_CURRENT_LIST_DIR}/cold_code.ld)
    set_property(TARGET norpelix APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/cold_code.ld)
  endif()
endif()

# forkpty for the tests and the bench: its header (<pty.h> on Linux, <util.h>
# on macOS, NetBSD and OpenBSD, <libutil.h> on FreeBSD) and the library that
# holds it (the C library, or libutil). Linked through norpelix_pty.
include(CheckIncludeFile)
include(CheckIncludeFiles)
include(CheckSymbolExists)
check_include_file(pty.h NORPELIX_HAVE_PTY_H)
set(norpelix_pty_header pty.h)
if(NOT NORPELIX_HAVE_PTY_H)
  check_include_file(util.h NORPELIX_HAVE_UTIL_H)
  set(norpelix_pty_header util.h)
  if(NOT NORPELIX_HAVE_UTIL_H)
    check_include_files("sys/types.h;sys/ioctl.h;termios.h;libutil.h" NORPELIX_HAVE_LIBUTIL_H)
    set(norpelix_pty_header "sys/types.h;sys/ioctl.h;termios.h;libutil.h")
  endif()
endif()
add_library(norpelix_pty INTERFACE)
foreach(have IN ITEMS NORPELIX_HAVE_PTY_H NORPELIX_HAVE_UTIL_H NORPELIX_HAVE_LIBUTIL_H)
  if(${have})
    target_compile_definitions(norpelix_pty INTERFACE ${have})
  endif()
endforeach()
check_symbol_exists(forkpty "${norpelix_pty_header}" NORPELIX_FORKPTY_IN_LIBC)
if(NOT NORPELIX_FORKPTY_IN_LIBC)
  set(CMAKE_REQUIRED_LIBRARIES util)
  check_symbol_exists(forkpty "${norpelix_pty_header}" NORPELIX_FORKPTY_IN_LIBUTIL)
  unset(CMAKE_REQUIRED_LIBRARIES)
  if(NORPELIX_FORKPTY_IN_LIBUTIL)
    target_link_libraries(norpelix_pty INTERFACE util)
  endif()
endif()
