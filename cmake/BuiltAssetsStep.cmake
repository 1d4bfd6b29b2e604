# A step that runs TOOL over the built asset folder once the three asset steps (copied tables and
# files, scrambled art, generated sounds) are done, and again whenever one of them or TOOL has run.
# The target NAME belongs to ALL.
function(pelavo_built_assets_step NAME TOOL COMMENT)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${TOOL} ${PELAVO_BUILD_ASSETS_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${TOOL}
            ${CMAKE_BINARY_DIR}/assets-copy/assets_copy.stamp
            ${CMAKE_BINARY_DIR}/tools/assetgen/art_scrambled.stamp
            ${CMAKE_BINARY_DIR}/tools/soundgen/soundgen.stamp
    COMMENT "${COMMENT}"
    VERBATIM)
  add_custom_target(${NAME} ALL DEPENDS ${stamp})
  add_dependencies(${NAME} assets_copy art_scramble soundgen_run)
endfunction()
