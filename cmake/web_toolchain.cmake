# The browser build (emscripten): the Debian headers the game uses are reached through links in
# the build tree, since the emscripten sysroot must not see the whole of /usr/include.
set(GW_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web_include)
file(MAKE_DIRECTORY ${GW_WEB_INCLUDE})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${GW_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${GW_WEB_INCLUDE})

# The store's writer runs on a thread, so the page needs shared memory (served with the
# cross-origin isolation headers, see scripts/web_server.py).
add_library(Threads::Threads INTERFACE IMPORTED)
target_compile_options(Threads::Threads INTERFACE -pthread)
target_link_options(Threads::Threads INTERFACE -pthread)

# Exceptions are off by default there; without them the first throw aborts.
add_compile_options(-fexceptions -pthread -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -pthread)
include_directories(SYSTEM ${GW_WEB_INCLUDE})
