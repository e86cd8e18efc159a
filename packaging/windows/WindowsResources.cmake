# tw_windows_resources(TARGET NAME DESCRIPTION [MANIFEST]): gives a Windows
# program the project's icon (an .ico made at build time from the committed
# PNGs, with icotool from icoutils), a version resource in French and a
# manifest, by default the one that makes UTF-8 its code page; windres
# compiles them into the program.
set(TW_WINDOWS_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

find_program(TW_ICOTOOL icotool REQUIRED)

function(tw_windows_resources target name description)
    set(TW_RESOURCE_NAME ${name})
    set(TW_RESOURCE_DESCRIPTION ${description})
    set(patch ${PROJECT_VERSION_PATCH})
    if(NOT patch)
        set(patch 0)
    endif()
    set(TW_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${patch},0")
    set(TW_VERSION_COMMAS_DOTTED "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${patch}.0")

    set(icons ${PROJECT_SOURCE_DIR}/packaging/icons)
    set(png fr.tarvel.TarvelWiegand.png)
    set(TW_ICON_FILE ${CMAKE_CURRENT_BINARY_DIR}/${name}.ico)
    # The small sizes as bitmaps, as old shells want; 256 as PNG, as Windows
    # stores its large icons.
    add_custom_command(OUTPUT ${TW_ICON_FILE}
        COMMAND ${TW_ICOTOOL} -c -o ${TW_ICON_FILE} ${icons}/16/${png} ${icons}/24/${png}
                ${icons}/32/${png} ${icons}/48/${png} -r ${icons}/256/${png}
        DEPENDS ${icons}/16/${png} ${icons}/24/${png} ${icons}/32/${png} ${icons}/48/${png}
                ${icons}/256/${png}
        VERBATIM)

    set(manifest ${TW_WINDOWS_PACKAGING_DIR}/utf8.manifest)
    if(ARGC GREATER 3)
        set(manifest ${ARGV3})
    endif()
    set(TW_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
    configure_file(${manifest} ${TW_MANIFEST_FILE} @ONLY)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
    configure_file(${TW_WINDOWS_PACKAGING_DIR}/resources.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TW_ICON_FILE};${TW_MANIFEST_FILE}")
    target_sources(${target} PRIVATE ${rc})
endfunction()
