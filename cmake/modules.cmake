# gw_module(NAME DIR DEPS ...): one object library per source folder, sources globbed so that
# adding a file needs no edit here. Object libraries keep the static registrations of the
# components (a static archive would let the linker drop them).
function(gw_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} OBJECT ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_definitions(${name} PUBLIC GW_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    target_compile_definitions(${name} INTERFACE GW_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")
  endif()
endfunction()

# Links every listed folder library directly, so each object file lands exactly once.
function(gw_link_game target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
