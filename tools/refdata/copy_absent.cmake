# cmake -DFROM=<folder> -DTO=<folder> -DNAMES=<a,b,...> -P copy_absent.cmake
#
# Copies each named file of FROM into TO when TO has no file of that name. A file already
# in TO, changed or emptied by the user, is never touched: it holds their records.
string(REPLACE "," ";" names "${NAMES}")
foreach(name IN LISTS names)
    if(NOT EXISTS "${TO}/${name}" AND NOT IS_SYMLINK "${TO}/${name}")
        file(COPY_FILE "${FROM}/${name}" "${TO}/${name}")
        # The copy is the user's own data: writable, whatever the starter file's mode.
        file(CHMOD "${TO}/${name}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
endforeach()
