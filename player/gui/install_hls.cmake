# cmake -DNPM=npm -DPREFIX=dir -DOUTPUT=file -P install_hls.cmake
# Installs hls.js from the npm registry and copies its dist/hls.min.js to OUTPUT. When npm
# cannot get it, OUTPUT stays empty and the player sends m3u8 episodes to the parse prefix.
set(installed ${PREFIX}/node_modules/hls.js/dist/hls.min.js)
if(NPM AND NOT EXISTS ${installed})
  file(MAKE_DIRECTORY ${PREFIX})
  execute_process(COMMAND ${NPM} install --prefix ${PREFIX} --no-audit --no-fund --no-save hls.js@1
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(WARNING "npm install hls.js failed (${result}): ${error}")
  endif()
endif()
if(EXISTS ${installed})
  configure_file(${installed} ${OUTPUT} COPYONLY)
else()
  message(WARNING "hls.js is not available: m3u8 episodes play through the parse prefix")
  file(WRITE ${OUTPUT} "")
endif()
