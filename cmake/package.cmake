# The Debian package (make deb): the install laid out as Debian lays out games, with the
# documents Debian asks of every package, made by CPack. Configure with -DTAVREL_DEBIAN=ON,
# CMAKE_INSTALL_PREFIX=/usr and CMAKE_INSTALL_BINDIR=games.

# Debian's documents: the copyright in its machine-readable form and the changelog, compressed
# without a time stamp so that two builds give the same bytes.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^tavrel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog does not start with version ${PROJECT_VERSION}")
endif()
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/tavrel.6.gz
  COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/tavrel.6 > ${PROJECT_BINARY_DIR}/tavrel.6.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/tavrel.6)
add_custom_target(tavrel_debian_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_BINARY_DIR}/tavrel.6.gz)
add_dependencies(tavrel tavrel_debian_docs)
set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tavrel)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${docdir})
install(FILES ${PROJECT_BINARY_DIR}/tavrel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# CPack's strip leaves the compilers' notes in the .comment section, which Debian's own packaging
# takes out; so does this, after the program is installed and stripped.
install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tavrel\" COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "The Tavrel developers <tavrel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-matching puzzle: join pairs of letter tiles")
# The extended description, below the summary: CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tavrel is a single-player tile-matching puzzle. Click two tiles with the
same letter: they vanish when a path of at most three straight lines joins
them through empty cells. Each of the nine levels shifts the remaining tiles
its own way, and a countdown gauge runs down all the while.

Three difficulties, hints, an automatic move, shuffling, a pause, keyboard
play, Chinese and English, and the best score of each difficulty kept
between games.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tavrel.example.org/")
# The libraries it links, found by dpkg-shlibdeps, and the fonts the texts are shown in. Qt's
# plugin for opening windows on X11 (and under XWayland) comes with libqt6gui6 itself;
# qt6-qpa-plugins holds only others (VNC, touch input), which the game does not use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
