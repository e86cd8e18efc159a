# The window as a Windows program: a window program (no console), stripped,
# with the project's icon, version and the window's own manifest, and the
# pictures of the layout compiled into its resources. Windows reads no XPM:
# each picture becomes a bitmap at build time (ImageMagick's convert), named
# after the path the layout gives it (":/ui/logo.xpm" is UI_LOGO_XPM). The
# resources go into the program itself: a static library's resources would
# not be linked.
find_program(TW_CONVERT convert REQUIRED)

set(TW_LOGO_BITMAP ${CMAKE_CURRENT_BINARY_DIR}/logo.bmp)
add_custom_command(OUTPUT ${TW_LOGO_BITMAP}
    COMMAND ${TW_CONVERT} ${CMAKE_CURRENT_SOURCE_DIR}/resources/logo.xpm -type TrueColor
            BMP3:${TW_LOGO_BITMAP}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/logo.xpm
    VERBATIM)
set(TW_PICTURES_RC ${CMAKE_CURRENT_BINARY_DIR}/pictures.rc)
file(WRITE ${TW_PICTURES_RC} "UI_LOGO_XPM BITMAP \"${TW_LOGO_BITMAP}\"\n")
set_source_files_properties(${TW_PICTURES_RC} PROPERTIES OBJECT_DEPENDS ${TW_LOGO_BITMAP})
target_sources(TarvelWiegand PRIVATE ${TW_PICTURES_RC})

include(${PROJECT_SOURCE_DIR}/packaging/windows/WindowsResources.cmake)
tw_windows_resources(TarvelWiegand TarvelWiegand "TarvelWiegand – décodage des lectures de cartes"
    ${PROJECT_SOURCE_DIR}/packaging/windows/window.manifest)
set_target_properties(TarvelWiegand PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(TarvelWiegand PRIVATE -s)
