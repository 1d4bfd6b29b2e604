# Installs the build into a scratch prefix and starts the installed program from another folder the
# way a user would: no PELAVO_ASSETS, offscreen video, dummy audio and a scratch PELAVO_DATA_DIR.
# Called with -DBUILD=<build folder> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install into ${prefix} failed")
endif()

foreach(file bin/pelavo share/pelavo/config/fishList.csv share/pelavo/FishPath.xml share/pelavo/music/01.mp3
             share/pelavo/image/common_ui.data share/pelavo/background/t_bg_1.d2
             share/applications/pelavo.desktop share/icons/hicolor/48x48/apps/pelavo.png
             share/icons/hicolor/128x128/apps/pelavo.png share/icons/hicolor/256x256/apps/pelavo.png
             share/icons/hicolor/scalable/apps/pelavo.svg)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the installation lacks ${file}")
  endif()
endforeach()

file(READ ${prefix}/share/applications/pelavo.desktop entry)
if(NOT entry MATCHES "^\\[Desktop Entry\\]\n" OR NOT entry MATCHES "\nExec=pelavo\n" OR NOT entry MATCHES "\nIcon=pelavo\n")
  message(FATAL_ERROR "the desktop entry does not start pelavo with its icon:\n${entry}")
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/pelavo.desktop
                  RESULT_VARIABLE invalid OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints)
  if(invalid OR complaints)
    message(FATAL_ERROR "desktop-file-validate: ${complaints}")
  endif()
endif()

set(elsewhere ${WORK}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere} ${WORK}/data)
# In a sanitizer build the program runs with the leak check on: it keeps the GL driver loaded and
# carries the suppressions for the system's libraries itself.
set(run ${CMAKE_COMMAND} -E env --unset=PELAVO_ASSETS SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
        PELAVO_DATA_DIR=${WORK}/data ${prefix}/bin/pelavo)

execute_process(COMMAND ${run} --frames 30 --screenshot shot.png WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS ${elsewhere}/shot.png)
  message(FATAL_ERROR "the installed pelavo did not run 30 frames from ${elsewhere} (status ${status}): ${errors}")
endif()

# It reads its own copy first: a damaged table in the installation stops the launch, naming the file.
file(WRITE ${prefix}/share/pelavo/config/userGrade.csv "grade,#\n1,2,#")
execute_process(COMMAND ${run} --frames 5 WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE status
                ERROR_VARIABLE errors)
if(status EQUAL 0 OR NOT errors MATCHES "config/userGrade.csv")
  message(FATAL_ERROR "the installed pelavo did not read its own assets (status ${status}): ${errors}")
endif()

execute_process(COMMAND ${run} --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version STREQUAL "pelavo ${VERSION}\n")
  message(FATAL_ERROR "pelavo --version said '${version}' (status ${status}), not pelavo ${VERSION}")
endif()
execute_process(COMMAND ${run} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT usage MATCHES "^usage: pelavo " OR NOT usage MATCHES "--view-paths")
  message(FATAL_ERROR "pelavo --help said (status ${status}):\n${usage}")
endif()
file(REMOVE_RECURSE ${WORK})
