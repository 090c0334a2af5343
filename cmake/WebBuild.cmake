# The libraries of the WebAssembly build. Emscripten's toolchain finds nothing of the host, so
# each library the desktop build finds with pkg-config or find_package is declared here under
# the same target name:
# - Bullet, Recast/Detour and meshoptimizer compiled for wasm by scripts/install-web-deps.sh
#   from their Debian source packages (PC_WEB_BULLET, PC_WEB_RECAST and PC_WEB_MESHOPT name their
#   prefixes);
# - the header-only ones (nlohmann/json, stb, tinygltf) from the host's Debian headers, through
#   an include folder that holds only them, with their implementations compiled once here;
# - OpenAL from Emscripten itself (its Web Audio implementation).
if(NOT PC_WEB_BULLET OR NOT PC_WEB_RECAST OR NOT PC_WEB_MESHOPT)
    message(FATAL_ERROR "The web build needs PC_WEB_BULLET, PC_WEB_RECAST and PC_WEB_MESHOPT (scripts/build-web.sh sets them)")
endif()

set(PC_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${PC_HOST_INCLUDE})
foreach(entry nlohmann stb tiny_gltf.h)
    if(NOT EXISTS /usr/include/${entry})
        message(FATAL_ERROR "/usr/include/${entry} is missing (scripts/install-deps.sh installs it)")
    endif()
    if(NOT EXISTS ${PC_HOST_INCLUDE}/${entry})
        file(CREATE_LINK /usr/include/${entry} ${PC_HOST_INCLUDE}/${entry} SYMBOLIC)
    endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${PC_HOST_INCLUDE})

# stb and tinygltf: one library holds their implementations (tinygltf reads stb_image
# by its bare name).
add_library(pc_web_third_party STATIC ${CMAKE_SOURCE_DIR}/cmake/web/stb.cpp
    ${CMAKE_SOURCE_DIR}/cmake/web/stb_vorbis.cpp ${CMAKE_SOURCE_DIR}/cmake/web/tinygltf.cpp
    ${CMAKE_SOURCE_DIR}/cmake/web/no_processes.cpp)
target_include_directories(pc_web_third_party SYSTEM PUBLIC ${PC_HOST_INCLUDE} ${PC_HOST_INCLUDE}/stb)
add_library(PkgConfig::STB ALIAS pc_web_third_party)
add_library(TinyGLTF::TinyGLTF ALIAS pc_web_third_party)

add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::OPENAL INTERFACE openal)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${PC_WEB_BULLET}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${PC_WEB_BULLET}/lib/libBulletSoftBody.a
    ${PC_WEB_BULLET}/lib/libBulletDynamics.a ${PC_WEB_BULLET}/lib/libBulletCollision.a
    ${PC_WEB_BULLET}/lib/libLinearMath.a)

add_library(meshoptimizer::meshoptimizer INTERFACE IMPORTED)
target_include_directories(meshoptimizer::meshoptimizer SYSTEM INTERFACE ${PC_WEB_MESHOPT}/include)
target_link_libraries(meshoptimizer::meshoptimizer INTERFACE ${PC_WEB_MESHOPT}/lib/libmeshoptimizer.a)

set(RECAST_INCLUDE ${PC_WEB_RECAST}/include)
set(RECAST_LIB ${PC_WEB_RECAST}/lib/libRecast.a)
set(DETOUR_LIB ${PC_WEB_RECAST}/lib/libDetour.a)

# Coroutines resume each other by tail call (symmetric transfer), which wasm has only as an
# extension.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# clang 14 warns that std::experimental::coroutine_traits (all its libc++ offers) will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The save reader and the content tables report bad input by exception: catching must work.
# "js" is Emscripten's JavaScript catching, "wasm" wasm's own exception instructions (a frame
# costs about the same under node 20, and the start is a second slower), "off" only measures
# what catching costs.
set(PC_WEB_EXCEPTION_MODE js CACHE STRING "How the web build catches exceptions: wasm, js or off")
set_property(CACHE PC_WEB_EXCEPTION_MODE PROPERTY STRINGS wasm js off)
if(PC_WEB_EXCEPTION_MODE STREQUAL "wasm")
    add_compile_options(-fwasm-exceptions)
    add_link_options(-fwasm-exceptions)
elseif(PC_WEB_EXCEPTION_MODE STREQUAL "js")
    add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
    add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)
elseif(NOT PC_WEB_EXCEPTION_MODE STREQUAL "off")
    message(FATAL_ERROR "PC_WEB_EXCEPTION_MODE is wasm, js or off, not '${PC_WEB_EXCEPTION_MODE}'")
endif()
# Wasm's 128-bit vectors: the compiler vectorises loops with them (the results do not change,
# it reorders no sums). Off by default: phones from before 2023 (Safari before 16.4) do not run
# them, and the module would not load at all there.
option(PC_WEB_SIMD "Compile the web build with wasm's 128-bit vectors" OFF)
if(PC_WEB_SIMD)
    add_compile_options(-msimd128)
    add_link_options(-msimd128)
endif()
