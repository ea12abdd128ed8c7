# Lays the runtime folders next to the program. The score file is copied only when
# none is there yet, so a rebuild never wipes the scores a child has earned.
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(f IN LISTS files)
    if(f STREQUAL "Data/scores1.dat" AND EXISTS "${DST}/${f}")
        continue()
    endif()
    get_filename_component(dir "${DST}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SRC}/${f}" "${DST}/${f}" ONLY_IF_DIFFERENT)
endforeach()
