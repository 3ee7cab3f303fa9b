# Test helpers: every test runs on the offscreen platform with a fixed locale,
# so a developer's desktop settings never change a result.
set(VELMORA_TEST_ENV "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false")

# velmora_add_gtest(name SOURCES ... LIBS ...): a GoogleTest executable whose cases CTest discovers.
function(velmora_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main velmora::warnings)
    gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${VELMORA_TEST_ENV}" DISCOVERY_TIMEOUT 60)
endfunction()

# velmora_add_qtest(name SOURCES ... LIBS ...): a Qt Test executable, one CTest test.
function(velmora_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    qt_add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test velmora::warnings)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VELMORA_TEST_ENV}" TIMEOUT 300)
endfunction()
