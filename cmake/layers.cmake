# Each layer's headers, for the targets of that layer and those that link
# them, and no others. A header is named by its folder from the top of the
# tree ("common/report/report.h"); the folder a target includes from is one of the
# build's own, holding only a link of that name to the layer's folder, so a
# target finds the headers of the layers it links and of none besides
# (scripts/layers reads these calls as the arrows they are).

# Gives target (with scope PUBLIC, PRIVATE or INTERFACE) the headers of the
# layer in folder, a folder of the tree such as common or tools/pictures.
function(axisdrag_layer_root target scope folder)
  string(REPLACE "/" "_" key "${folder}")
  set(root "${PROJECT_BINARY_DIR}/layer-roots/${key}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT IS_SYMLINK "${root}/${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()
