# Installs the build into a fresh prefix, validates the desktop entry and the AppStream file there,
# and starts the installed game headless from the prefix: it must read the prefix's own assets.
# Arguments: BUILD_DIR, PREFIX, BINDIR, DATADIR.
set(app_id com.zorva.game)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}${err}")
  endif()
  message(STATUS "${what}: ok ${out}${err}")
endfunction()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${err}")
endif()

set(metainfo ${PREFIX}/${DATADIR}/metainfo/${app_id}.metainfo.xml)
set(desktop ${PREFIX}/${DATADIR}/applications/${app_id}.desktop)
set(icon ${PREFIX}/${DATADIR}/icons/hicolor/256x256/apps/${app_id}.png)
set(assets ${PREFIX}/${DATADIR}/zorva/assets)
foreach(file ${PREFIX}/${BINDIR}/zorva ${metainfo} ${desktop} ${icon} ${assets}/fonts)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

run("appstreamcli validate" appstreamcli validate --no-net --pedantic ${metainfo})
run("desktop-file-validate" desktop-file-validate ${desktop})

# From the prefix's own folder, so no "assets" of a build tree or checkout is near.
file(MAKE_DIRECTORY ${PREFIX}/data)
execute_process(COMMAND ${PREFIX}/${BINDIR}/zorva --headless --frames 30 --data-dir ${PREFIX}/data
                WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_QUIET
                TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${rc}:\n${log}")
endif()
file(REAL_PATH ${assets} real_assets)
string(FIND "${log}" "Assets: ${real_assets}\n" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed game did not read ${real_assets}:\n${log}")
endif()
if(log MATCHES "\\[error\\]")
  message(FATAL_ERROR "the installed game logged errors:\n${log}")
endif()
message(STATUS "the installed game started from ${PREFIX}:\n${log}")
