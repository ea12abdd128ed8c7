# Read by cpack before it makes a package. Without dpkg-shlibdeps CPack still makes a Debian
# package, with none of the libraries the program links in its Depends: apt would install a
# program that cannot start. tools/package.sh installs what is needed.
cmake_policy(SET CMP0109 NEW)
if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(tool dpkg-shlibdeps file)
        find_program(ZOMMEL_PACKAGE_TOOL_${tool} ${tool})
        if(NOT ZOMMEL_PACKAGE_TOOL_${tool})
            message(FATAL_ERROR
                "${tool} is missing: the package would not name the libraries ZOMMEL needs. "
                "Run tools/package.sh, or install dpkg-dev and file first.")
        endif()
    endforeach()
endif()
