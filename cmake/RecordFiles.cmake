# The record files' names are written once, in their layouts' declaration
# (refdata/RecordLayout.h: `layoutOf("redox.rec", …)`). Read from there when configuring, they
# name the starter files and the installer's files, and the build writes them, one a line,
# to record-files.txt for the scripts that check a package or an installation. The test
# record_file_names compares that file with what the program itself declares.
set(layouts_header ${PROJECT_SOURCE_DIR}/refdata/RecordLayout.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${layouts_header})
file(STRINGS ${layouts_header} declarations REGEX "layoutOf\\(\"[^\"]+\"")
set(VELMORA_RECORD_FILES)
foreach(declaration IN LISTS declarations)
    string(REGEX MATCH "layoutOf\\(\"([^\"]+)\"" declared "${declaration}")
    list(APPEND VELMORA_RECORD_FILES ${CMAKE_MATCH_1})
endforeach()
# A file whose layout changed keeps its name: each name once.
list(REMOVE_DUPLICATES VELMORA_RECORD_FILES)
if(NOT VELMORA_RECORD_FILES)
    message(FATAL_ERROR "No record file declared as layoutOf(\"<name>.rec\", …) in ${layouts_header}")
endif()
list(JOIN VELMORA_RECORD_FILES "\n" record_files_text)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/record-files.txt CONTENT "${record_files_text}\n" @ONLY)
