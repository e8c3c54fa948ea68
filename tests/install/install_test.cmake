# cmake -P script: install into PREFIX, then check the installed tree.
function(fail)
  message(FATAL_ERROR "install test: ${ARGN}")
endfunction()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed: ${err}")
endif()

set(APP_ID org.qv27.QV27)
foreach(f
    ${BINDIR}/qv27
    ${BINDIR}/qv27-run
    ${DATADIR}/qv27/qv27.hlp
    ${DATADIR}/qv27/qv27.en.hlp
    ${DATADIR}/applications/${APP_ID}.desktop
    ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
    ${DATADIR}/mime/packages/${APP_ID}.xml
    ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
    ${DATADIR}/icons/hicolor/48x48/apps/${APP_ID}.png
    ${DATADIR}/icons/hicolor/256x256/apps/${APP_ID}.png
    ${MANDIR}/man1/qv27.1
    ${MANDIR}/man1/qv27-run.1)
  if(NOT EXISTS ${PREFIX}/${f})
    fail("${f} is not installed")
  endif()
endforeach()

# Every example program we ship is installed.
file(GLOB examples RELATIVE ${EXAMPLES_DIR} ${EXAMPLES_DIR}/*.qv ${EXAMPLES_DIR}/*.txt)
if(NOT examples)
  fail("no example programs in ${EXAMPLES_DIR}")
endif()
foreach(f ${examples})
  if(NOT EXISTS ${PREFIX}/${DATADIR}/qv27/examples/${f})
    fail("the example ${f} is not installed")
  endif()
endforeach()

# The desktop entry names the icon and the MIME type that are installed.
file(READ ${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop desktop)
if(NOT desktop MATCHES "\nIcon=${APP_ID}\n")
  fail("the desktop entry does not name the installed icon")
endif()
file(READ ${PREFIX}/${DATADIR}/mime/packages/${APP_ID}.xml mime)
string(REGEX MATCH "type=\"([^\"]+)\"" _ "${mime}")
set(mime_type ${CMAKE_MATCH_1})
if(NOT desktop MATCHES "MimeType=${mime_type};")
  fail("the desktop entry does not open ${mime_type}")
endif()

if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    fail("desktop-file-validate: ${out}${err}")
  endif()
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
                          ${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("appstreamcli validate: ${out}${err}")
  endif()
endif()

# The installed programs run, and the window program finds the installed help file of the
# system's language.
foreach(language ru en)
  set(help qv27.hlp)
  if(NOT language STREQUAL ru)
    set(help qv27.${language}.hlp)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=${language}
                          ${PREFIX}/${BINDIR}/qv27 --version
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "qv27 [0-9]+\\.[0-9]+")
    fail("qv27 --version: ${rc} ${out}${err}")
  endif()
  if(NOT out MATCHES "help file: ${PREFIX}/${DATADIR}/qv27/${help}\n")
    fail("qv27 in ${language} does not find its installed help file ${help}: ${out}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/${BINDIR}/qv27 --help
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Usage: qv27")
  fail("qv27 --help: ${rc} ${out}${err}")
endif()
execute_process(COMMAND ${PREFIX}/${BINDIR}/qv27 --no-such-option
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc EQUAL 1 OR NOT err MATCHES "no-such-option")
  fail("qv27 with an unknown option: ${rc} ${out}${err}")
endif()
execute_process(COMMAND ${PREFIX}/${BINDIR}/qv27-run --tags 16,3,4,run
                        ${PREFIX}/${DATADIR}/qv27/examples/factorial.qv
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc EQUAL 0 OR NOT out MATCHES "120")
  fail("qv27-run on an installed example: ${rc} ${out}${err}")
endif()

# An installed program keeps its settings with the user, even where it could write beside
# itself (as root in the binary folder).
set(home ${PREFIX}/home)
file(MAKE_DIRECTORY ${home})
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${home}/.config
                        ${PREFIX}/${BINDIR}/qv27 --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("qv27 --version failed: ${err}")
endif()
if(NOT out MATCHES "settings file: ${home}/.config/qv27/QV27.qv")
  fail("the installed program keeps its settings elsewhere: ${out}")
endif()
