# One static library per layer. A layer sees only its own folders and the folders of the
# layers it links: its include root (build/layers/NAME) holds a link to each header of
# exactly those folders, file by file, so an include of a higher layer's header fails to
# compile. A folder is only the files directly in it: search/ does not bring search/gui/,
# which is the folder of another layer.
#
#   lizhou_layer(NAME FOLDERS folder... [LINKS layer-or-library...] [PRIVATE_LINKS library...]
#                SOURCES file...)
#
# LINKS are public: lower layers and the libraries their headers need.
function(lizhou_layer name)
  cmake_parse_arguments(L "" "" "FOLDERS;LINKS;PRIVATE_LINKS;SOURCES" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  set(visible ${L_FOLDERS})
  foreach(link ${L_LINKS})
    if(TARGET ${link})
      get_target_property(below ${link} LIZHOU_VISIBLE_FOLDERS)
      if(below)
        list(APPEND visible ${below})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  foreach(folder ${visible})
    file(MAKE_DIRECTORY ${root}/${folder})
    # A header added later makes the build configure again, so it gets its link.
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder}
         ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header ${headers})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${name} PRIVATE ${root})
  set_target_properties(${name} PROPERTIES LIZHOU_FOLDERS "${L_FOLDERS}" LIZHOU_VISIBLE_FOLDERS "${visible}"
                                         LIZHOU_INCLUDE_ROOT ${root})
  set_property(GLOBAL APPEND PROPERTY LIZHOU_LAYERS ${name})  # for the layer tests
  target_link_libraries(${name} PUBLIC lizhou_options ${L_LINKS} PRIVATE ${L_PRIVATE_LINKS})
endfunction()

# A program on top of a layer sees what that layer sees.
function(lizhou_program_on name layer)
  get_target_property(root ${layer} LIZHOU_INCLUDE_ROOT)
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PRIVATE ${layer})
endfunction()
