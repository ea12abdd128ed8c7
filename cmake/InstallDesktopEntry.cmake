# Installs the menu entry with Exec and TryExec naming the installed program by its full path
# (see Install.cmake). Run by `cmake --install` and cpack.
set(bin "${CMAKE_INSTALL_PREFIX}/${ZOMMEL_BINDIR}/zommel")
# TryExec is a plain path.
string(REPLACE "\\" "\\\\" tryexec "${bin}")
if(bin MATCHES "[^A-Za-z0-9_./+-]")
    # Quoted as desktop entries want it: \ " ` $ escaped inside the quotes, and every backslash
    # doubled once more for the entry's string value.
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\\\\\1" bin "${bin}")
    set(bin "\"${bin}\"")
endif()
file(READ "${ZOMMEL_DESKTOP_SOURCE}" entry)
string(REGEX REPLACE "\nExec=zommel\n" "\nExec=${bin}\n" entry "${entry}")
string(REGEX REPLACE "\nTryExec=zommel\n" "\nTryExec=${tryexec}\n" entry "${entry}")
get_filename_component(name "${ZOMMEL_DESKTOP_SOURCE}" NAME)
set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ZOMMEL_DATADIR}/applications/${name}")
message(STATUS "Installing: ${file}")
file(WRITE "${file}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${file}")
