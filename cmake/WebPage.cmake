# The game as a page: the assets packed into hilldash.data (loaded beside the .wasm), the browser's
# storage and fetch, WebGL 2 for SDL's renderer, memory that grows, and a main() that returns to
# the browser while the frame loop goes on (see src/app/App.cpp).
target_link_options(hilldash PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,dynCall,stackSave,stackRestore,stackAlloc,stringToUTF8,UTF8ToString -sMODULARIZE=0 -sEXIT_RUNTIME=0
  -sDYNCALLS=1 -sASYNCIFY=1 -sASYNCIFY_IMPORTS=["hd_wait_for_animation_frame","hd_storage_open","hd_storage_flush","invoke_i","invoke_ii","invoke_iii","invoke_iiii","invoke_iiiii","invoke_v","invoke_vi","invoke_vii","invoke_viii","invoke_viiii"]
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
)
set_target_properties(hilldash PROPERTIES SUFFIX ".js")
# The glyphs of the language list's CJK names (scripts/build-web cuts them from Noto Sans CJK);
# the whole CJK font is fetched when a CJK language is chosen (src/platform/font_files_web.cpp).
target_link_options(hilldash PRIVATE
  "--preload-file=${CMAKE_BINARY_DIR}/fonts/HillDashLanguageNames.otf@/assets/fonts/HillDashLanguageNames.otf")
# The Latin fonts from Debian's package, where the font library looks for them.
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  target_link_options(hilldash PRIVATE
    "--preload-file=/usr/share/fonts/truetype/dejavu/${font}@/usr/share/fonts/truetype/dejavu/${font}")
endforeach()
