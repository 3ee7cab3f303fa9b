# `cmake --build build --target format` rewrites the sources in place;
# `format-check` fails when a file is not formatted.
add_custom_target(format COMMAND ${CMAKE_SOURCE_DIR}/tools/format.sh
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
add_custom_target(format-check COMMAND ${CMAKE_SOURCE_DIR}/tools/format.sh --check
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
