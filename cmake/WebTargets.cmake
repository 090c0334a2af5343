# What the WebAssembly build makes (included from CMakeLists.txt when EMSCRIPTEN is set):
# - patrolcity-levels and patrolcity-save for node, headless, on the host's own files (the
#   level checker's `play` runs there with the same results as the desktop build);
# - the game for the browser: patrolcity.js + .wasm + .data (the content folder), loaded by
#   web/index.html.

set(PC_WEB_NODE_LINK -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1 -sTOTAL_STACK=8MB)

add_subdirectory(tools/levels)
add_subdirectory(tools/save)
foreach(t patrolcity-levels patrolcity-save)
    target_link_options(${t} PRIVATE ${PC_WEB_NODE_LINK})
endforeach()

# The browser's backend: the page's canvas, events and storage, with the desktop's renderer and
# input state (all but its SDL window and game pads), drawn through WebGL 2.
file(GLOB PC_WEB_SOURCES CONFIGURE_DEPENDS src/platform/backends/web/*.cpp)
file(GLOB PC_WEB_RENDER_SOURCES CONFIGURE_DEPENDS src/platform/backends/desktop/*.cpp
    src/platform/backends/gles/*.cpp)
list(FILTER PC_WEB_RENDER_SOURCES EXCLUDE REGEX "desktop_(backend|gamepad)\\.cpp$")
add_library(pc_web STATIC ${PC_WEB_SOURCES} ${PC_WEB_RENDER_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/web/gl_es_shaders.cpp)
target_include_directories(pc_web SYSTEM PRIVATE ${CMAKE_SOURCE_DIR}/cmake/web/include)
target_link_libraries(pc_web PUBLIC pc_platform PRIVATE PkgConfig::STB nlohmann_json::nlohmann_json)

# The game for the page. Its content folder and the interface's font are packed into
# patrolcity.data, which patrolcity.js loads before main runs.
set(PC_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_executable(patrolcity ${CMAKE_SOURCE_DIR}/src/main/web_main.cpp)
target_link_libraries(patrolcity PRIVATE pc_game pc_web)
# EM_ASM blocks name their arguments $0, $1... (a file's own options come after the warnings'
# -Wpedantic).
set_source_files_properties(${PC_WEB_SOURCES} ${CMAKE_SOURCE_DIR}/src/main/web_main.cpp
    PROPERTIES COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)
target_link_options(patrolcity PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8MB -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
    -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=ccall -sEXPORTED_FUNCTIONS=_main,_malloc,_free "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/backends/web/web_storage.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${PC_WEB_FONT}@${PC_WEB_FONT}")
set_target_properties(patrolcity PROPERTIES LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/backends/web/web_storage.js")
