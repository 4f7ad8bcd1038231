# Installing norpelix (cmake --install, honouring --prefix and DESTDIR) and
# its Debian package (cpack -G DEB, dependencies from dpkg-shlibdeps).
include(GNUInstallDirs)

install(TARGETS norpelix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The manual page compressed as Debian's policy and most systems' man keep
# them (gzip -9n: no name or time inside, so the same page gives the same
# bytes), or as it is where there is no gzip.
find_program(NORPELIX_GZIP gzip)
if(NORPELIX_GZIP)
  set(norpelix_manual ${CMAKE_BINARY_DIR}/norpelix.1.gz)
  add_custom_command(OUTPUT ${norpelix_manual}
                     COMMAND ${NORPELIX_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/doc/norpelix.1 > ${norpelix_manual}
                     DEPENDS ${CMAKE_SOURCE_DIR}/doc/norpelix.1 VERBATIM)
  add_custom_target(norpelix_manual ALL DEPENDS ${norpelix_manual})
else()
  set(norpelix_manual ${CMAKE_SOURCE_DIR}/doc/norpelix.1)
endif()
install(FILES ${norpelix_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME norpelix)
set(CPACK_PACKAGE_VENDOR "norpelix")
set(CPACK_PACKAGE_CONTACT "norpelix maintainers <norpelix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen touch-typing trainer for the terminal")
set(CPACK_PACKAGE_DESCRIPTION "Position practice on an on-screen keyboard with finger strips, timed
drills of random letters, English words and programming keywords, and romaji
practice, with best speeds, practice times and a history of every drill kept
in files in the current directory.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# What a user installs, checked as they would: cmake --install into a
# DESTDIR, the package's contents and dependencies, dpkg -i and -r (as root).
# Not for a sanitized build: its program needs the sanitizers' runtimes and is
# no package a user would get.
if(NORPELIX_TESTS AND NOT NORPELIX_SANITIZE AND NOT NORPELIX_FUZZ)
  add_test(NAME Install.DestdirPackageAndDpkg
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/install_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(Install.DestdirPackageAndDpkg PROPERTIES TIMEOUT 900)
endif()

# scripts/start.sh and scripts/test.sh: their install step on other systems,
# with stand-in package managers, their job count and their build steps.
if(NORPELIX_TESTS)
  add_test(NAME Scripts.InstallStepFindsEachPackageManager
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/packages_test.sh)
  # The build's jobs: the processors the process may use; run with a
  # NORPELIX_JOBS of its own, as under NORPELIX_JOBS=N scripts/test.sh, which
  # the counts it checks must not take.
  add_test(NAME Scripts.BuildJobsCountUsableProcessors
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/build_jobs_test.sh)
  set_tests_properties(Scripts.BuildJobsCountUsableProcessors PROPERTIES ENVIRONMENT NORPELIX_JOBS=97)
  # After the install step, with a stand-in cmake: test.sh builds and runs the
  # tests and fails when none ran; start.sh runs the trainer where it was
  # called; the trainer's files are ignored by git.
  add_test(NAME Scripts.StartAndTestBuildAndRunAsTheReadmeSays
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/build_steps_test.sh)
endif()
