# The browser build's libraries: everything scripts/build-web-libs built with emscripten from
# Debian's source packages into HD_WEB_LIBS, under the target names the desktop's pkg-config
# gives them, the header-only JSON library from Debian's package, and emscripten's own pieces.
if(NOT HD_WEB_LIBS)
  message(FATAL_ERROR "the browser build needs HD_WEB_LIBS (make web sets it)")
endif()

# name include-dir libraries...: one imported library of the web build.
function(hd_web_library name include)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE ${include})
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${name} INTERFACE ${HD_WEB_LIBS}/lib/${lib})
  endforeach()
endfunction()

hd_web_library(PkgConfig::SDL2 ${HD_WEB_LIBS}/include
  libSDL2_ttf.a libSDL2_image.a libfreetype.a libSDL2.a)
# A plain -I, searched before emcc's own include/SDL (the headers of its SDL 1.2 port).
target_include_directories(PkgConfig::SDL2 BEFORE INTERFACE ${HD_WEB_LIBS}/include/SDL2)
hd_web_library(PkgConfig::SQLITE ${HD_WEB_LIBS}/include libsqlite3.a)
hd_web_library(PkgConfig::SODIUM ${HD_WEB_LIBS}/include libsodium.a)
hd_web_library(PkgConfig::PUGIXML ${HD_WEB_LIBS}/include libpugixml.a)

# The JSON library is header-only: Debian's headers, reached through a folder of their own so that
# none of the host's other headers can stand in for the browser's.
set(HD_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${HD_WEB_HEADERS})
if(NOT EXISTS ${HD_WEB_HEADERS}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${HD_WEB_HEADERS}/nlohmann SYMBOLIC)
endif()
# Three headers of the C++ library made whole (see each file).
foreach(header coroutine bit charconv)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/web-${header}.h ${HD_WEB_HEADERS}/${header} COPYONLY)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${HD_WEB_HEADERS})
include_directories(SYSTEM ${HD_WEB_HEADERS})
add_library(Threads::Threads INTERFACE IMPORTED)  # one thread in the page

# Exceptions are thrown and caught as on the desktop; SIMD for the software rasterizer.
add_compile_options(-fexceptions -msimd128 -Wno-deprecated-experimental-coroutine
  -Wno-gnu-include-next)
add_link_options(-fexceptions)
