# The layers' include roots, checked with the compiler itself (included from tests/CMakeLists.txt).
#
# layers_<layer>_sees_its_headers_only: for each layer, every header of every layer's folder
#   (a section's gui/ folder too, also in a build without the windows) is looked up with
#   __has_include against the layer's include root: those of the folders it sees must be
#   found, every other one must not.
# layers_<folder>_core_includes_gui: a file of a section's core that includes a header of the
#   section's gui/ folder fails to compile, the header not found.
# layers_includes_are_rooted: no project file includes a file beside it by a relative path,
#   which the compiler would find past the include root.
set(layer_probes ${CMAKE_CURRENT_BINARY_DIR}/layers)
get_property(layers GLOBAL PROPERTY LIZHOU_LAYERS)

set(layer_folders)
foreach(layer ${layers})
  get_target_property(own ${layer} LIZHOU_FOLDERS)
  foreach(folder ${own})
    list(APPEND layer_folders ${folder})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder}/gui)
      list(APPEND layer_folders ${folder}/gui)
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES layer_folders)

foreach(layer ${layers})
  get_target_property(root ${layer} LIZHOU_INCLUDE_ROOT)
  get_target_property(visible ${layer} LIZHOU_VISIBLE_FOLDERS)
  set(probe "// What ${layer} can include; written by tests/tools/layers/layer_tests.cmake.\n")
  foreach(folder ${layer_folders})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    if(folder IN_LIST visible)
      set(test "!__has_include")
      set(fault "does not see")
    else()
      set(test "__has_include")
      set(fault "sees a header of a layer it does not link:")
    endif()
    foreach(header ${headers})
      string(APPEND probe "#if ${test}(\"${header}\")\n#error \"${layer} ${fault} ${header}\"\n#endif\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${layer_probes}/${layer}_sees.cpp CONTENT "${probe}" @ONLY)
  add_test(NAME layers_${layer}_sees_its_headers_only
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${root} ${layer_probes}/${layer}_sees.cpp)
endforeach()

# A section's core is the first layer of its folder (the layers are made lowest first).
set(cores_done)
foreach(layer ${layers})
  get_target_property(own ${layer} LIZHOU_FOLDERS)
  get_target_property(root ${layer} LIZHOU_INCLUDE_ROOT)
  foreach(folder ${own})
    file(GLOB gui_headers RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/gui/*.h)
    if(NOT gui_headers OR folder IN_LIST cores_done)
      continue()
    endif()
    list(APPEND cores_done ${folder})
    list(GET gui_headers 0 header)
    set(probe ${layer_probes}/${layer}_includes_gui.cpp)
    file(CONFIGURE OUTPUT ${probe} CONTENT "// A file of ${folder}/ that includes a window header.\n#include \"@header@\"\n" @ONLY)
    set(name layers_${folder}_core_includes_gui)
    add_test(NAME ${name} COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${root} ${probe})
    # Passes on the compiler's "not found" for that very header (gcc's words, then clang's),
    # not on any other failure.
    string(REPLACE "." "\\." pattern ${header})
    set_tests_properties(${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory;'${pattern}' file not found")
  endforeach()
endforeach()

string(REPLACE ";" "|" folder_arg "${layer_folders}")
add_test(NAME layers_includes_are_rooted
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DFOLDERS=${folder_arg}
          -P ${CMAKE_CURRENT_LIST_DIR}/rooted_includes.cmake)
