# The browser build of the game: the same engine, game and renderer, with the page front end
# (src/app/web_*.cpp) in place of the SDL2 window. Output: build/web/index.html and its
# .js, .wasm, .data (the packed scenes and fonts) and .worker.js files.
file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web_*.cpp)
file(GLOB render_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/render/*.cpp)
# The offscreen EGL context and the SDL2 event mapping belong to the desktop front end.
list(REMOVE_ITEM render_srcs ${CMAKE_SOURCE_DIR}/src/engine/render/egl_context.cpp
     ${CMAKE_SOURCE_DIR}/src/engine/render/window_input.cpp)

add_executable(groundworks_web ${web_srcs} ${render_srcs}
               ${CMAKE_SOURCE_DIR}/src/app/game_services.cpp
               ${CMAKE_SOURCE_DIR}/src/app/game_audio.cpp)
target_include_directories(groundworks_web PRIVATE ${CMAKE_SOURCE_DIR}/src)
gw_link_game(groundworks_web ${GW_GAME_MODULES})
set_target_properties(groundworks_web PROPERTIES OUTPUT_NAME index SUFFIX .html
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(GW_WEB_FONTS /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${GW_WEB_FONTS}/${font})
    message(FATAL_ERROR "${GW_WEB_FONTS}/${font} is missing: run scripts/setup.sh")
  endif()
endforeach()
file(GLOB_RECURSE gw_web_scenes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.json)
set_property(TARGET groundworks_web APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/web/shell.html ${gw_web_scenes})

target_link_options(groundworks_web PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sENVIRONMENT=web,worker
  # The store's writer thread; more threads start on demand.
  -sPTHREAD_POOL_SIZE=2
  # Shared memory cannot grow cheaply: a fixed size with room for the largest scene.
  -sINITIAL_MEMORY=268435456
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall
  -lidbfs.js
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  # SHELL: keeps the repeated flag (link options are otherwise de-duplicated).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/content/scenes"
  "SHELL:--preload-file ${GW_WEB_FONTS}/DejaVuSans.ttf@${GW_WEB_FONTS}/DejaVuSans.ttf"
  "SHELL:--preload-file ${GW_WEB_FONTS}/DejaVuSans-Bold.ttf@${GW_WEB_FONTS}/DejaVuSans-Bold.ttf")
