# One helper declares every test program: GoogleTest, discovered by CTest, each case with a timeout
# and a name that stays the same from build to build (a named case, never its value's bytes).
# LIBS names what the program links: the engine's test support, or the game's. Each case is
# labelled with its program's name (ctest -L test_platform_navigation).
include(GoogleTest)

function(pc_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 60)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} pc_warnings GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS ${name}
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES)
endfunction()
