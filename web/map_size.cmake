# Writes one of the page's files from its source, as the build runs it
# (cmake -P), with the map canvas's size its layout has (map_size.cpp, run
# by Node.js) as AXISDRAG_mapWidth and AXISDRAG_mapHeight, and the other
# AXISDRAG_ names given:
#   -DNODE=node -DMAP_SIZE=axisdrag_map_size.js -DSOURCE=IN -DOUTPUT=OUT [-DAXISDRAG_...=...]
execute_process(COMMAND ${NODE} ${MAP_SIZE} OUTPUT_VARIABLE layout RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "axisdrag: ${MAP_SIZE} failed: ${status}")
endif()
string(JSON AXISDRAG_mapWidth GET "${layout}" width)
string(JSON AXISDRAG_mapHeight GET "${layout}" height)
configure_file(${SOURCE} ${OUTPUT} @ONLY)
