# Installation and the Debian package.
#
# The program finds its pictures, sounds and texts beside its own file, so the executable and
# Beeld, Geluid and Data are installed together in one program folder; `zommel` in the bin
# folder is a relative symbolic link to it (Qt reads the real place of the program through
# /proc/self/exe, so the link does not fool it). The menu entry, icons and AppStream data go
# to the usual places under share/.
include(GNUInstallDirs)

set(ZOMMEL_INSTALL_PROGRAMDIR "lib/zommel" CACHE STRING
    "Program folder, relative to the install prefix: the executable with Beeld, Geluid and Data")
set(ZOMMEL_APP_ID "org.example.veluno.zommel")

# Every library the program links is a system one; qt_standard_project_setup()'s
# $ORIGIN/../lib run path would point at nothing and cannot be written into the binary.
set_target_properties(zommel zommel-voice PROPERTIES INSTALL_RPATH "")
install(TARGETS zommel zommel-voice RUNTIME DESTINATION ${ZOMMEL_INSTALL_PROGRAMDIR})
# The parent's view, loaded from a folder beside the program when a parent first opens it. A
# folder of its own: a shared object straight under /usr/lib/zommel would make the package run
# ldconfig for a file no other program links.
install(TARGETS zommel_progress_view LIBRARY DESTINATION ${ZOMMEL_INSTALL_PROGRAMDIR}/views)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/runtime/ DESTINATION ${ZOMMEL_INSTALL_PROGRAMDIR}
        PATTERN "scores1.dat" EXCLUDE)

# The mark that tells the program it is installed: it then keeps every user's scores in the
# user's own data folder and never writes beside itself. A copy run from the build folder or
# copied elsewhere by hand has no mark and keeps its scores in its own Data folder. (Made
# outside the build folder, where the program itself lies.)
file(WRITE ${CMAKE_BINARY_DIR}/install-mark/installed
     "This copy of ZOMMEL is installed: each user's scores are kept in ~/.local/share/zommel.\n")
install(FILES ${CMAKE_BINARY_DIR}/install-mark/installed DESTINATION ${ZOMMEL_INSTALL_PROGRAMDIR})

# The score file of a program folder that its user can write (an install into the home
# folder) holds the scores earned so far: installing again must not wipe them.
# (file(INSTALL) adds DESTDIR itself.)
install(CODE "
    set(data \"\${CMAKE_INSTALL_PREFIX}/${ZOMMEL_INSTALL_PROGRAMDIR}/Data\")
    if(EXISTS \"\$ENV{DESTDIR}\${data}/scores1.dat\")
        message(STATUS \"Keeping: \$ENV{DESTDIR}\${data}/scores1.dat\")
    else()
        file(INSTALL \"${PROJECT_SOURCE_DIR}/runtime/Data/scores1.dat\" DESTINATION \"\${data}\")
    endif()
")

file(RELATIVE_PATH zommel_link_target
     "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${ZOMMEL_INSTALL_PROGRAMDIR}/zommel")
install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zommel\")
    message(STATUS \"Installing: \${link} -> ${zommel_link_target}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"${zommel_link_target}\" \"\${link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
")

# The menu entry names the program by its full path: installed only for one user, under
# ~/.local, its bin folder is not on the PATH until the next login, and the menu hides an entry
# whose program it cannot find. The prefix is known only when installing (--prefix).
install(CODE "
    set(ZOMMEL_DESKTOP_SOURCE \"${PROJECT_SOURCE_DIR}/packaging/${ZOMMEL_APP_ID}.desktop\")
    set(ZOMMEL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(ZOMMEL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallDesktopEntry.cmake)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${ZOMMEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zommel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
file(GLOB zommel_icon_pngs ${PROJECT_SOURCE_DIR}/resources/icons/zommel-*.png)
foreach(png IN LISTS zommel_icon_pngs)
    string(REGEX REPLACE ".*zommel-([0-9]+)\\.png$" "\\1" size "${png}")
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME zommel.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# For the school's server: the setup script and the tables it makes, from the program's own
# migrations (see src/progress/CMakeLists.txt).
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/zommel-server-setup.sh
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zommel RENAME zommel-server-setup)
install(FILES ${CMAKE_BINARY_DIR}/server-schema.sql DESTINATION ${CMAKE_INSTALL_DATADIR}/zommel)

# The changelog and the manual page go compressed as Debian has them: gzip -9, no name or time
# in the header, so the package is the same from every build.
foreach(doc changelog zommel.6)
    set(source ${PROJECT_SOURCE_DIR}/packaging/${doc})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    execute_process(COMMAND gzip -9nc INPUT_FILE ${source} OUTPUT_FILE ${CMAKE_BINARY_DIR}/${doc}.gz
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/zommel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cpack -G DEB, after the program is built. Packaging installs what is built and does not
# first build everything else (tests, benchmarks), as `cmake --install` does not either.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zommel")
set(CPACK_PACKAGE_VENDOR "VELUNO")
set(CPACK_PACKAGE_CONTACT "VELUNO <info@veluno.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour patterns for children aged 4 to 8 (in Dutch)")
# Debian wants the lines of the long description within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Zommel is a program, all in Dutch, in which young children learn to
recognise repeating colour patterns: they fill the grey circles at the end of
a row from ten colours, check the answer and earn points, in series of 10, 20
or 30 exercises, optionally against the clock.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.veluno.example.org")
# Qt and SDL libraries come from the executable's own links; the rest is used at run time:
# the General MIDI soundfont for the tunes, the Arial metric twins for the layout, Qt's
# Dutch texts for the buttons of the message boxes, Qt's SVG module for the pictures and Qt's
# SQL drivers (plugins): SQLite for the progress database, PostgreSQL for a class server.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageChecks.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFinish.cmake)
set(CPACK_ZOMMEL_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "timgm6mb-soundfont | sf3-soundfont-gm | sf2-soundfont-gm, fonts-liberation2, qt6-translations-l10n, libqt6svg6, libespeak-ng1, espeak-ng-data, libqt6sql6-sqlite, libqt6sql6-psql")
# Qt's Wayland platform only suggested: without it a Wayland desktop runs the program through
# XWayland, where the compositor draws the title bars and leaves out minimise as asked; with
# it the program runs natively, but Qt draws title bars of its own whose minimise button
# nobody can take away from a box.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
include(CPack)
