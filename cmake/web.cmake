# The browser build (emcmake, scripts/web.sh): the libraries come from the
# prefix scripts/web_deps.sh built (VARNOK_WEB_PREFIX), and every object is
# compiled with threads. Exceptions are left at emscripten's default, which
# catches none (a throw ends the page): with threads, emscripten 3.1.6's
# WebAssembly exceptions are never caught either, and its JavaScript-based
# ones would take the page past its 6 MB. The game's readers of outside input
# check each value before they convert it instead of catching, so a bad
# catalogue or stored value is refused with one line here as on the desktop.

set(VARNOK_WEB_PREFIX "" CACHE PATH "The prefix of the browser build's libraries (scripts/web_deps.sh)")
if(NOT IS_DIRECTORY "${VARNOK_WEB_PREFIX}/lib")
  message(FATAL_ERROR "VARNOK_WEB_PREFIX (${VARNOK_WEB_PREFIX}) holds no libraries: build them with scripts/web.sh build")
endif()
# Emscripten's toolchain finds packages only below its root paths; ours
# come first, and SDL2 is ours, not emscripten's own package of it (which
# would download its sources while compiling).
list(PREPEND CMAKE_FIND_ROOT_PATH "${VARNOK_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${VARNOK_WEB_PREFIX}")
set(SDL2_DIR "${VARNOK_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(ENV{PKG_CONFIG_LIBDIR} "${VARNOK_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

add_compile_options(-pthread)
add_link_options(-pthread)

# The static SDL libraries name their targets -static; the code links the
# names the desktop's shared ones have. Found once here, for every folder.
set(CMAKE_FIND_PACKAGE_TARGETS_GLOBAL ON)
foreach(lib SDL2_mixer SDL2_image SDL2_ttf)
  find_package(${lib} CONFIG REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# Emscripten's JavaScript passes at the link need Debian's node modules
# (acorn), which a node from elsewhere on PATH does not see: the link gets
# them whoever starts the build (scripts/web.sh or cmake --build).
if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
  set(varnok_node_path "$ENV{NODE_PATH}")
else()
  set(varnok_node_path /usr/share/nodejs)
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${varnok_node_path})
