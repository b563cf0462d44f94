# SPDX-FileCopyrightText: 2026 Vornë developers
# SPDX-License-Identifier: GPL-3.0-or-later
# vorna_version_data(<target> [TABLA <language+code page>]): builds the version data into <target>
# (call it once on each shipped executable, e.g. `vorna_version_data(vorna)`); TABLA, for tests,
# replaces the Spanish table 0C0A04E4. The values come from project(VERSION) and the list below.
function(vorna_version_data target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TABLA" "")
    if(NOT ARG_TABLA)
        set(ARG_TABLA 0C0A04E4)
    endif()
    set(salida ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.cpp)
    add_custom_command(
        OUTPUT ${salida}
        COMMAND vorna-version-gen ${salida} ${ARG_TABLA}
            "CompanyName="
            "FileDescription=Diccionario etimológico de las lenguas élficas"
            "FileVersion=${vorna_VERSION}"
            "InternalName=Vornë"
            "LegalCopyright="
            "LegalTrademarks="
            "OriginalFilename=$<TARGET_FILE_NAME:${target}>"
            "ProductName="
            "ProductVersion=${vorna_VERSION_MAJOR}.${vorna_VERSION_MINOR}"
            "Comments=Autores: el equipo de Vornë"
        DEPENDS vorna-version-gen
        COMMENT "Datos de versión de ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${salida})
endfunction()
