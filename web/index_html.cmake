# Writes the page's index.html from web/site/index.html, as the build runs
# it (cmake -P): the program's window named by its title and size, the map
# canvas given the size its layout has (map_size.cpp, run by Node.js).
#   -DNODE=node -DMAP_SIZE=map_size.js -DSOURCE=index.html -DOUTPUT=index.html
#   -DAXISDRAG_windowTitle=... -DAXISDRAG_windowWidth=... -DAXISDRAG_windowHeight=...
execute_process(COMMAND ${NODE} ${MAP_SIZE} OUTPUT_VARIABLE layout RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "axisdrag: ${MAP_SIZE} failed: ${status}")
endif()
string(JSON AXISDRAG_mapWidth GET "${layout}" width)
string(JSON AXISDRAG_mapHeight GET "${layout}" height)
configure_file(${SOURCE} ${OUTPUT} @ONLY)
