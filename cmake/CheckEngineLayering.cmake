# The engine's include root holds only platform/: an engine header compiles from it, a game
# header does not. Guards the layering (platform/ never includes game code) in the build itself.
#   cmake -DCXX=<compiler> -DENGINE_INCLUDE=<dir> -DWORK_DIR=<dir> -P CheckEngineLayering.cmake
function(probe name header expect_ok)
    set(src ${WORK_DIR}/${name}.cpp)
    file(WRITE ${src} "#include \"${header}\"\nint main() { return 0; }\n")
    execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${ENGINE_INCLUDE} ${src}
        RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(expect_ok AND NOT rc EQUAL 0)
        message(FATAL_ERROR "${header} does not compile from the engine's include root:\n${err}")
    elseif(NOT expect_ok AND rc EQUAL 0)
        message(FATAL_ERROR "${header} compiles from the engine's include root; it must not")
    elseif(NOT expect_ok AND NOT err MATCHES "No such file")
        message(FATAL_ERROR "${header} failed for another reason than a missing file:\n${err}")
    endif()
endfunction()
file(MAKE_DIRECTORY ${WORK_DIR})
probe(engine_header platform/core/world.hpp TRUE)
probe(game_header session/game_manager.hpp FALSE)
probe(scene_header scenes/game_scenes.hpp FALSE)
message(STATUS "the engine's include root holds the engine only")
