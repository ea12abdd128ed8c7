# Run by cpack after it has installed (and stripped) the files into its staging folder and
# before it makes the package: what Debian's own packaging tools would also do.
file(GLOB_RECURSE zommel_staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS zommel_staged)
    if(IS_SYMLINK "${file}")
        continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        # The compiler's name and version, in every object: no use to anyone at run time.
        execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${file}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()

# The tags that follow from the program folder's layout, only in the package.
set(overrides "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_ZOMMEL_SOURCE_DIR}/packaging/lintian-overrides" "${overrides}/zommel")
