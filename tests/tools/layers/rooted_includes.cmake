# cmake -DSOURCE=<tree> -DFOLDERS=<a|b/gui|...> -P rooted_includes.cmake
# A quoted include is looked up beside the including file before any include root, so
# `#include "gui/search_page.h"` in search/ would reach a window header from the core. Every
# include of the layers' files names its folder from the tree's top (`"search/gui/x.h"`):
# this lists each one that resolves beside its file, or climbs with "..", and fails.
string(REPLACE "|" ";" folders "${FOLDERS}")
set(faults "")
foreach(folder ${folders})
  file(GLOB files ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
      if(included MATCHES "(^|/)\\.\\./" OR EXISTS ${SOURCE}/${folder}/${included})
        file(RELATIVE_PATH shown ${SOURCE} ${file})
        string(APPEND faults "${shown}: #include \"${included}\" is found beside the file, past its layer's include root\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
