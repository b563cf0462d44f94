# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The sample index through vorna-cli: import it (lang.txt beside the program), dump the
# dictionary, and compare the dump, the import's counts and both logs with the expected
# files. Then a document that cannot be opened: status 1, its message, nothing written.
# Variables: CLI, MUESTRA (the index), ESPERADO (folder of expected files), TRABAJO.
file(REMOVE_RECURSE ${TRABAJO})
file(MAKE_DIRECTORY ${TRABAJO})
file(COPY ${MUESTRA} DESTINATION ${TRABAJO})
get_filename_component(documento ${MUESTRA} NAME)

execute_process(COMMAND ${CLI} import ${TRABAJO}/${documento} -o ${TRABAJO}/muestra.etm --special
                RESULT_VARIABLE rc OUTPUT_FILE ${TRABAJO}/salida.txt ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "import: estado ${rc}: ${err}")
endif()
execute_process(COMMAND ${CLI} dump ${TRABAJO}/muestra.etm
                RESULT_VARIABLE rc OUTPUT_FILE ${TRABAJO}/muestra.dump ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dump: estado ${rc}: ${err}")
endif()

foreach(f salida.txt muestra.dump errores.txt dups.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ESPERADO}/${f} ${TRABAJO}/${f}
                    RESULT_VARIABLE distinto)
    if(distinto)
        execute_process(COMMAND diff -u ${ESPERADO}/${f} ${TRABAJO}/${f})
        message(SEND_ERROR "${f} no es el esperado")
    endif()
endforeach()

execute_process(COMMAND ${CLI} import ${TRABAJO}/falta.rtf -o ${TRABAJO}/falta.etm
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err STREQUAL "No se puede abrir ${TRABAJO}/falta.rtf\n"
   OR EXISTS ${TRABAJO}/falta.etm)
    message(SEND_ERROR "documento ausente: estado ${rc}, '${err}'")
endif()
