# Test helpers: every test runs on the offscreen platform with a fixed locale,
# so a developer's desktop settings never change a result.
set(VELMORA_TEST_ENV "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false")

# Windows executables built here run under the emulator the toolchain names (wine), in a
# prefix of this build tree, quiet and without a display. The first test sets the
# prefix up, which takes Wine a while the first time.
if(CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(VELMORA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
    list(APPEND VELMORA_TEST_ENV "WINEPREFIX=${VELMORA_WINE_PREFIX}" "WINEDEBUG=-all"
         "WINEDLLOVERRIDES=mscoree,mshtml=" "DISPLAY=")
    # The prefix's own environment chooses Qt's offscreen platform and its fonts.
    add_test(NAME wine_prefix COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-test-prefix.sh)
    set_tests_properties(wine_prefix PROPERTIES ENVIRONMENT "${VELMORA_TEST_ENV}"
                         FIXTURES_SETUP wine_prefix TIMEOUT 600)
endif()

# velmora_add_gtest(name SOURCES ... LIBS ...): a GoogleTest executable whose cases CTest
# discovers. Under an emulator the whole executable is one test: listing and starting
# every case on its own would cost a Wine start each.
function(velmora_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main velmora::warnings)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VELMORA_TEST_ENV}" TIMEOUT 900)
        if(VELMORA_WINE_PREFIX)
            set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix)
        endif()
    else()
        gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${VELMORA_TEST_ENV}" DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# velmora_add_qtest(name SOURCES ... LIBS ...): a Qt Test executable, one CTest test.
# Nothing in a build without Qt.
function(velmora_add_qtest name)
    if(VELMORA_CORE_ONLY)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test velmora::warnings)
    velmora_link_offscreen_platform(${name})
    if(VELMORA_WINE_PREFIX)
        # Under Wine, Qt Test's report reaches no console: it is written to a file, then
        # shown.
        set(report ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt)
        add_test(NAME ${name} COMMAND sh -c
            "${CMAKE_CROSSCOMPILING_EMULATOR} \"$1\" -o \"Z:${report},txt\"; status=$?; cat '${report}'; exit $status"
            sh $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VELMORA_TEST_ENV}" TIMEOUT 300)
    if(VELMORA_WINE_PREFIX)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix)
    endif()
    # A subsystem's window test, as against the program's own tests in app/: it builds its
    # window's library and what that links, and no more (window_test_size).
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT folder MATCHES "^app(/|$)")
        set_property(GLOBAL APPEND PROPERTY VELMORA_WINDOW_TESTS ${name})
    endif()
endfunction()

# The test window_test_size: each window test of a subsystem builds from nothing in at most
# VELMORA_WINDOW_TEST_COMMANDS commands, as Ninja lists them, so that trying a window
# after a change stays quick and a window library that starts to pull in the whole program
# is seen. A Ninja build of this machine only: the commands are read from build.ninja.
set(VELMORA_WINDOW_TEST_COMMANDS 45)
function(velmora_add_window_test_size_check)
    get_property(tests GLOBAL PROPERTY VELMORA_WINDOW_TESTS)
    if(NOT tests OR NOT CMAKE_GENERATOR STREQUAL "Ninja" OR CMAKE_CROSSCOMPILING)
        return()
    endif()
    add_test(NAME window_test_size
        COMMAND ${PROJECT_SOURCE_DIR}/tools/check_window_test_size.sh ${CMAKE_BINARY_DIR}
            ${VELMORA_WINDOW_TEST_COMMANDS} ${tests})
endfunction()

# A Qt linked statically carries only the platforms a program names: window tests and the
# programs they start need the offscreen one besides the system's own.
function(velmora_link_offscreen_platform target)
    if(WIN32 AND NOT VELMORA_CORE_ONLY)
        qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
    endif()
endfunction()
