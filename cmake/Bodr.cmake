# The Blue Obelisk Data Repository that Debian's package bodr installs: the isotopes and
# the element properties that tables are made from when the program is built. Its folder,
# the Python that runs the scripts, and the data set's release as its pkg-config file gives
# it, which the tables quote as their source.
set(VELMORA_BODR_DIR /usr/share/bodr CACHE PATH
    "Folder of the Blue Obelisk Data Repository (Debian package bodr)")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(velmora_bodr_release "")
foreach(pc ${VELMORA_BODR_DIR}/../pkgconfig/bodr.pc /usr/share/pkgconfig/bodr.pc)
    if(EXISTS ${pc} AND NOT velmora_bodr_release)
        file(STRINGS ${pc} velmora_bodr_release REGEX "^Version:")
        string(REGEX REPLACE "^Version:[ \t]*" "" velmora_bodr_release "${velmora_bodr_release}")
    endif()
endforeach()

# velmora_bodr_file(<var> <file name> <what is made from it>): the path of one file of the
# data set in <var>; configuring stops, naming the package, when it is missing.
function(velmora_bodr_file var name purpose)
    set(path ${VELMORA_BODR_DIR}/${name})
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "${purpose} is made from ${path}, which is missing: install the "
            "package bodr (apt-get install bodr), or set VELMORA_BODR_DIR to the folder that "
            "holds ${name}.")
    endif()
    set(${var} ${path} PARENT_SCOPE)
endfunction()

# velmora_make_bodr_table(<header> <script> <input> <what it is>): the build runs
# tools/elements/<script> on <input>, a file of the data set, to write <header>, quoting
# the data set and its release as the source.
function(velmora_make_bodr_table header script input what)
    add_custom_command(OUTPUT ${header}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/elements/${script}
            --input ${input} --output ${header}
            --version "Blue Obelisk Data Repository ${velmora_bodr_release}"
        DEPENDS ${input} ${PROJECT_SOURCE_DIR}/tools/elements/${script}
        COMMENT "Making ${what} from ${input}"
        VERBATIM)
endfunction()
