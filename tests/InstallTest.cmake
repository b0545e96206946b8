# Installs the build folder BUILD into a fresh PREFIX, checks the files an
# installation holds, then runs the installed game headless for 30 frames
# from a folder outside the build and the prefix's bin/.
#
#   cmake -DBUILD=<build> -DPREFIX=<folder> -DAPP_ID=<id> -P tests/InstallTest.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

foreach(f bin/hiryo share/hiryo/data.dat share/doc/hiryo/migmix-LICENSE.txt
    share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/64x64/apps/${APP_ID}.png share/icons/hicolor/256x256/apps/${APP_ID}.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

set(home ${PREFIX}/home)
file(MAKE_DIRECTORY ${home})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HIRYO_HOME=${home} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    HIRYO_FRAME_LIMIT=30 ${PREFIX}/bin/hiryo
  WORKING_DIRECTORY ${home}
  TIMEOUT 50
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "presented 30 frames" OR out MATCHES "Could not load")
  message(FATAL_ERROR "the installed hiryo failed (${rc}):\n${out}")
endif()
file(REMOVE_RECURSE ${PREFIX})
