# Run by CPack on the staged tree just before it is packed: what Debian asks of a package beyond
# the installed files. The CPACK_QV27_* variables come from the build through CPackConfig.cmake.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${usr}/bin")
  message(FATAL_ERROR "no staged tree at ${usr}")
endif()
find_program(GZIP gzip REQUIRED)
if(NOT CPACK_QV27_STRIP)
  message(FATAL_ERROR "no strip program was found when the build was configured")
endif()

# Stripped as Debian's own tools strip programs: no symbols, no compiler notes.
file(GLOB programs "${usr}/bin/*")
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_QV27_STRIP} --strip-unneeded --remove-section=.comment
                          --remove-section=.note "${program}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "strip ${program} failed")
  endif()
endforeach()

# gzip -9n: best compression and no name or time stamp in the header, so a rebuild of the same
# sources gives the same bytes.
function(compress file)
  execute_process(COMMAND ${GZIP} -9nf "${file}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endfunction()

file(GLOB pages "${usr}/share/man/man*/*")
foreach(page ${pages})
  if(NOT page MATCHES "\\.gz$")
    compress("${page}")
  endif()
endforeach()

set(doc "${usr}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${CPACK_QV27_COPYRIGHT}" "${doc}/copyright")
# The package's version carries no Debian revision (the project packs itself), so its Debian
# changelog is changelog.gz.
file(COPY_FILE "${CPACK_QV27_CHANGELOG}" "${doc}/changelog")
compress("${doc}/changelog")
set(overrides "${usr}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_QV27_OVERRIDES}" "${overrides}/${CPACK_PACKAGE_NAME}")
file(CHMOD "${doc}/copyright" "${doc}/changelog.gz" "${overrides}/${CPACK_PACKAGE_NAME}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
